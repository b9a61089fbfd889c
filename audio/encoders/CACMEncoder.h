#pragma once
// The compression-manager encoder: the program's PCM converted to the
// destination format of the record (PCM, Microsoft or IMA ADPCM in a WAVE
// file, or MPEG Layer-3 as a bare stream) through FFmpeg's encoders. The
// destination may halve or quarter the rate and fold stereo to mono.

#include <array>
#include <vector>

#include "audio/encoders/CAudioEncoder.h"
#include "platform/files/ReplacingFile.h"
#include "platform/media/AudioFileWriter.h"

class CACMEncoder : public CAudioEncoder {
 public:
  ~CACMEncoder() override;

  BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) override;
  BOOL Close() override;
  BOOL Write(const void* data, DWORD bytes) override;
  DWORD GetEncoderType() const override { return 13; }
  virtual BOOL CanConvert(const WAVEFORMATEX* source, const WAVEFORMATEX* destination);

 private:
  platform::ReplacingFile m_file;
  platform::AudioFileWriter m_writer;
  int m_sourceChannels = 2;
  int m_outChannels = 2;
  int m_step = 1;  // source frames per output frame
  std::array<int32_t, 2> m_sum{};  // the output frame being averaged
  int m_summed = 0;
  std::vector<int16_t> m_converted;
  bool m_failed = false;
  DWORD m_byteCount = 0;
};

// The writer's format of a destination; false for one that cannot be made
// from `source`.
bool DescribeACMDestination(const WAVEFORMATEX* source, const WAVEFORMATEX* destination,
                            platform::AudioWriterFormat* format);
