#pragma once
// One element of a playlist or album: its media file, the two effect blocks
// the rendering engine applies while it plays, a song of its own when one
// was embedded in the playlist file, its slide and tempo settings, and the
// marks of the readers and the player. The playlist owns its entries; every
// insertion stores a copy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "browser/items/ICurrentPlaylistEntry.h"
#include "platform/base/WinTypes.h"

class CEffectSetupRecord;
class CFileInfo;
class CSlideshowParameter;
class CSongtempoParameter;

class CPlaylistEntry : public ICurrentPlaylistEntry {
 public:
  static constexpr DWORD kPictureType = 27;
  static constexpr UINT kSoundClass = 1;

  CPlaylistEntry();
  // Takes a reference on `record`; slide settings from the program's
  // defaults, and for a picture the length of a sound of the same name.
  CPlaylistEntry(CFileInfo* record, int listNumber);
  // A new record made from a 1,328-byte player file record.
  CPlaylistEntry(const BYTE* playerRecord, int listNumber);
  CPlaylistEntry(const CPlaylistEntry& other);
  CPlaylistEntry& operator=(const CPlaylistEntry& other) { return CopyFrom(other); }
  CPlaylistEntry& CopyFrom(const CPlaylistEntry& other);
  virtual ~CPlaylistEntry();

  // 0: a record read from a playlist file is refreshed from the disk once;
  // 1: the record as it stands. No reference for the caller.
  CFileInfo* GetFileInfo(BOOL noRefresh) override;
  // Records read from a playlist file are refreshed on their first use.
  void MarkForRefresh() { m_refresh = true; }

  CSlideshowParameter* GetSlideshowParameter() const { return m_slideshow.get(); }
  // A copy of `parameter`; null keeps the present one.
  void SetSlideshowParameter(const CSlideshowParameter* parameter);
  CSongtempoParameter* GetTempoParameter() const { return m_tempo.get(); }
  void SetTempoParameter(const CSongtempoParameter* parameter);

  // Effect block 0 (A) or 1 (B), made zero on first use.
  CEffectSetupRecord& EffectBlock(int which);
  // Null while the block is all zeros.
  const CEffectSetupRecord* PeekEffectBlock(int which) const;
  void ClearEffectBlocks();

  // The song embedded in the playlist file: the body of its LIST "STUP".
  const std::vector<uint8_t>* GetSongData() const { return m_songData.get(); }
  void SetSongData(std::vector<uint8_t> list);
  void ClearSongData() { m_songData.reset(); }

  // The entry's LIST "PLES" (its slide and tempo settings).
  void WriteChunk(std::vector<uint8_t>& out);
  // Reads a "PLES" body: "SLID" and "STPO" replace the present settings.
  void ReadChunk(const uint8_t* body, size_t size);

  // Where the entry was taken from in its list (the database tree gives
  // its row's "|A|B" ancestor path); at most kLocationLength characters.
  static constexpr size_t kLocationLength = 127;
  const std::string& GetLocation() const { return m_location; }
  void SetLocation(const char* text);

  int m_listNumber = 0;
  int m_fileNumber = -1;
  int m_played = 0;

 private:
  void ApplyCompanionSound();

  CFileInfo* m_record = nullptr;
  std::unique_ptr<CEffectSetupRecord> m_blocks[2];
  std::unique_ptr<std::vector<uint8_t>> m_songData;
  std::unique_ptr<CSlideshowParameter> m_slideshow;
  std::unique_ptr<CSongtempoParameter> m_tempo;
  bool m_refresh = false;
  std::string m_location;
};
