#pragma once
// A whole audio file held in memory in packed form (Microsoft ADPCM, about a
// quarter of its PCM size), for sources that are played or processed again
// and again without touching the disc. Open decodes the whole file to
// 16-bit stereo at 44100 Hz and packs it; Read is a memory copy.

#include <memory>

#include "files/drives/CCDInfo.h"
#include "audio/files/CQZFile.h"

class CACMFile;

class CPackedRamFile : public CQZFile {
 public:
  // Open result when the packing codec fails.
  static constexpr int kErrorCodec = 3;

  // `sourceType` goes to the source reader; `path` is not copied.
  CPackedRamFile(BYTE sourceType, LPCSTR path, const CCDInfo* cd);
  ~CPackedRamFile() override;

  int GetKind() override { return kPackedRam; }
  // Reads the whole source; 0 on success, else the source's error or
  // kErrorCodec. A read error on the way leaves the file open with what was
  // packed up to there.
  int Open(HWND owner, int preload, int reserved) override;
  void Close() override;
  // The length in the packed format, from the source's duration.
  DWORD GetLength() override;
  DWORD GetBlockSize() override;
  double GetBitRate() override;
  int IsVariableBitRate() override;
  // Copies what the packed data holds from `position` on, at most `count`.
  DWORD Read(DWORD position, DWORD count, void* destination) override;
  bool ReadTags(CFileInfo* info) override;

  DWORD GetPackedSize() const { return m_packedSize; }
  const BYTE* GetPackedData() const { return m_packedData; }

 private:
  // Fills the packed data from the open source through the open stream.
  void Convert(void* stream, DWORD pcmBytes);
  void FreeData();

  BYTE* m_packedData = nullptr;
  DWORD m_allocated = 0;
  BYTE m_sourceType;
  CCDInfo m_cd;
  std::unique_ptr<CACMFile> m_source;
  LONG m_packedLength = 0;
  DWORD m_packedSize = 0;
};
