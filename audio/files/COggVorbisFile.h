#pragma once
// The reader of Ogg Vorbis files: decodes through vorbisfile to 16-bit
// little-endian PCM at the stream's rate and channels, seeks by PCM frame,
// and maps the Vorbis comments onto the record's tags.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/files/CQZFile.h"

class COggVorbisFile : public CQZFile {
 public:
  explicit COggVorbisFile(LPCSTR path);
  ~COggVorbisFile() override;

  int GetKind() override { return kOggVorbis; }
  // The three arguments are not read. kErrorOpen for a file that cannot be
  // opened or is not Ogg Vorbis.
  int Open(HWND owner, int preload, int reserved) override;
  void Close() override;
  DWORD GetLength() override { return m_format ? static_cast<DWORD>(m_length) : 0; }
  DWORD GetBlockSize() override { return m_format ? 4 : 0; }
  double GetBitRate() override { return m_bitRate; }
  int IsVariableBitRate() override { return 0; }
  // 0 when the seek to `position` fails.
  DWORD Read(DWORD position, DWORD count, void* destination) override;
  // Title, artist, album, date, description, genre (by number) and track.
  bool ReadTags(CFileInfo* info) override;

  // Whether a comment's key names `name`: whole keys, without regard to case.
  static bool KeyIs(const std::string& key, const char* name);

 private:
  struct Decoder;

  std::unique_ptr<Decoder> m_decoder;
  std::vector<std::string> m_comments;
  uint64_t m_position = 0;
  uint64_t m_length = 0;
  double m_bitRate = 0;
};
