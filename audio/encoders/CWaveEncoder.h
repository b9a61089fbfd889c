#pragma once
// The wave-file encoder: the PCM it is given in a RIFF WAVE file, with the
// source format exactly as given in its "fmt " chunk. Written straight to
// the file (recordings may be longer than memory allows) and the chunk
// sizes patched at close.

#include "audio/encoders/CAudioEncoder.h"
#include "audio/encoders/CEncoderOutputFile.h"

class CWaveEncoder : public CAudioEncoder {
 public:
  ~CWaveEncoder() override;

  BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) override;
  BOOL Close() override;
  BOOL Write(const void* data, DWORD bytes) override;
  DWORD GetEncoderType() const override { return 1; }

 private:
  CEncoderOutputFile m_file;
  DWORD m_dataStart = 0;
  bool m_failed = false;
};

DWORD GetWaveEncoderBitRate();
// Loads the wave type's stored settings into the area.
void InitWaveEncoderSettings(BYTE* settings);
