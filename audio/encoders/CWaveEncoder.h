#pragma once
// The wave-file encoder: the PCM it is given in a RIFF WAVE file, with the
// source format exactly as given in its "fmt " chunk. Written straight to
// the file (recordings may be longer than memory allows) and the chunk
// sizes patched at close. A write that fails (a full disk, or a file that
// would pass the format's 4 GiB) leaves the file with what it holds: Close
// still completes the headers and keeps it, and reports FALSE.

#include "audio/encoders/CAudioEncoder.h"
#include "platform/files/ReplacingFile.h"

class CWaveEncoder : public CAudioEncoder {
 public:
  ~CWaveEncoder() override;

  BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) override;
  BOOL Close() override;
  BOOL Write(const void* data, DWORD bytes) override;
  DWORD GetEncoderType() const override { return 1; }

 private:
  platform::ReplacingFile m_file;
  DWORD m_dataStart = 0;
  DWORD m_blockAlign = 1;
  bool m_failed = false;
};

// The most seconds of the recorder's format that one wave file holds.
constexpr DWORD kWaveFileSeconds = (0xFFFFFFFFu - 46u) / 176400u;

DWORD GetWaveEncoderBitRate();
// Loads the wave type's stored settings into the area.
void InitWaveEncoderSettings(BYTE* settings);
