#pragma once
// The reader of RIFF WAVE files. PCM and every other tag are delivered as
// they are stored (the normalising reader widens or decodes them); 32-bit
// IEEE float is delivered as 16-bit PCM, so its delivered stream is half
// the size of the "data" chunk.

#include "audio/files/CQZFile.h"
#include "platform/media/Mmio.h"

class CWaveFile : public CQZFile {
 public:
  explicit CWaveFile(LPCSTR path);
  ~CWaveFile() override;

  int GetKind() override { return kWave; }
  // The three arguments are not read. Every failure answers kErrorOpen.
  int Open(HWND owner, int preload, int reserved) override;
  void Close() override;
  DWORD GetLength() override { return m_format ? m_dataLength : 0; }
  DWORD GetBlockSize() override;
  double GetBitRate() override;
  int IsVariableBitRate() override { return 0; }
  // Reads past the end are cut short and the rest of `destination` zeroed.
  DWORD Read(DWORD position, DWORD count, void* destination) override;

 private:
  bool ReadHeader();
  DWORD ReadFloat(DWORD bytes, BYTE* destination);

  HMMIO m_file = nullptr;
  DWORD m_dataOffset = 0;
  DWORD m_dataChunkSize = 0;
  DWORD m_position = 0;
  DWORD m_dataLength = 0;
  bool m_floatSource = false;
};
