#pragma once
// The normalising reader behind CACMFile: picks the source reader by the
// file's extension, brings whatever it delivers to 16-bit PCM, converts rate
// and channel count to 44100 Hz stereo and serves reads by frame position.
// One decoded block is cached so that neighbouring small reads decode once;
// sequential reads continue the converter without resetting it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/buffer/CSampleConv.h"
#include "audio/files/CACMFile.h"
#include "audio/files/CDecompression.h"
#include "audio/files/CQZFile.h"

class CACMFileReader : public CACMFile {
 public:
  // Open results besides the readers' own.
  static constexpr int kErrorNoDrive = 1;
  static constexpr int kErrorBlockSize = 2;
  static constexpr int kErrorSetup = 3;
  static constexpr int kErrorNoReader = 5;

  CACMFileReader() = default;
  ~CACMFileReader() override;

  // `target` is not read: the output is always 16-bit stereo at 44100 Hz.
  int Open(BYTE sourceType, LPCSTR path, HWND owner, const WAVEFORMATEX* target, const CCDInfo* cd,
           int reserved) override;
  // Releases the source. Never writes to the file.
  void Close() override;
  DWORD GetFrameCount() override;
  int ReadFrames(DWORD frame, DWORD count, void* buffer) override;
  double GetBitRate() override;
  int IsVariableBitRate() override;
  bool ReadTags(CFileInfo* info) override;

  // The open source reader, null while closed.
  CQZFile* GetReader() const { return m_reader.get(); }
  // Reads the decoded source stream (16-bit at the source's rate and
  // channels); the part past its end is zeroed. 0 when something was read,
  // 1 at or past the end, -1 on a read error.
  int ReadBytes(uint64_t position, DWORD count, BYTE* destination);

  // Makes the source reader for `path` by its extension; null with `error`
  // set when the extension names no reader this program has.
  static std::unique_ptr<CQZFile> MakeReader(LPCSTR path, const CCDInfo* cd, int* error);
  static std::unique_ptr<CQZFile> MakeTrackReader(LPCSTR path, const CCDInfo* cd, int* error);

 private:
  // Decoded bytes of the block at `decodedPosition` into `destination`.
  DWORD ReadSourceBlock(uint64_t decodedPosition, DWORD decodedBytes, BYTE* destination);
  bool FillCache(uint64_t blockPosition);

  std::string m_path;
  std::unique_ptr<CQZFile> m_reader;
  std::unique_ptr<CDecompression> m_decompressor;
  std::unique_ptr<CSampleConv> m_converter;
  uint64_t m_length = 0;
  uint64_t m_decodedLength = 0;
  uint64_t m_converterNextFrame = 0;
  uint64_t m_sourcePosition = 0;
  std::vector<BYTE> m_conversion;
  std::vector<BYTE> m_cache;
  int64_t m_cachePosition = -1;
  DWORD m_readUnit = 0;
  DWORD m_decodedUnit = 0;
  DWORD m_sourceFrameSize = 4;
};
