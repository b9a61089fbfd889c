#pragma once
// What the MP3 encoders share: the output path, the tags given at open, the
// format of the PCM that will arrive and the count of bytes written. The
// tags go into the finished file through the program's ID3 writer.

#include "audio/encoders/CAudioEncoder.h"
#include "platform/base/CString.h"

class CMP3Encoder : public CAudioEncoder {
 public:
  BOOL Open(LPCSTR path, CFileInfo* tags, BYTE* settings, const WAVEFORMATEX* format) override;
  BOOL Close() override { return TRUE; }
  void CountBytes(const void* data, DWORD bytes);
  DWORD GetByteCount() const { return m_byteCount; }

 protected:
  // Writes the tags given at open into the finished file; false when that
  // failed.
  bool WriteTags();

  CString m_path;
  CFileInfo m_tags;
  bool m_hasTags = false;
  DWORD m_sampleRate = 44100;
  WORD m_bitsPerSample = 16;
  WORD m_channels = 2;
  DWORD m_byteCount = 0;
};
