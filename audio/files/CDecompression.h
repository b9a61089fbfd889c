#pragma once
// Turns what a file reader delivers into 16-bit PCM at the source's rate
// and channel count, for the normalising reader. Compressed formats go
// through an audio-compression stream; PCM of 8, 24 or 32 bits is narrowed
// or widened here, as the system's own PCM converter would, since the
// stream functions of this platform do not take PCM to PCM.

#include <cstdint>
#include <vector>

#include "platform/media/Acm.h"

class CDecompression {
 public:
  CDecompression() = default;
  virtual ~CDecompression();
  CDecompression(const CDecompression&) = delete;
  CDecompression& operator=(const CDecompression&) = delete;

  // FALSE when no conversion to 16-bit PCM exists for the format, or when
  // the stream cannot say how large its output is.
  BOOL Open(const WAVEFORMATEX* source);
  // Output bytes of `sourceBytes`, rounded down to a multiple of 4.
  DWORD GetOutputSize(DWORD sourceBytes) const;
  uint64_t GetInputSize(DWORD destinationBytes) const;
  // Converts one block as the end of a stream, so no state carries over
  // between blocks; `source` and `destination` may be the same memory.
  // Answers the bytes written (at most `capacity`), 0 on failure.
  DWORD Convert(const BYTE* source, DWORD sourceBytes, BYTE* destination, DWORD capacity);

  const WAVEFORMATEX& GetDestinationFormat() const { return m_destination; }

 private:
  DWORD WidenOrNarrow(const BYTE* source, DWORD sourceBytes);
  bool GrowBuffer(DWORD bytes);

  std::vector<BYTE> m_sourceFormat;
  HACMSTREAM m_stream = nullptr;
  WAVEFORMATEX m_destination{};
  std::vector<BYTE> m_buffer;
  double m_ratio = 1.0;
  // Bytes of one stored sample of a PCM source of another width; 0 else.
  int m_pcmSampleBytes = 0;
};
