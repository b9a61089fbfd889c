#pragma once
// The model of every playlist and album: an ordered list of entries, three
// position slots the players follow (0 and 1 the entries on tables A and B,
// 2 the slideshow's current picture), the playlist's own media-file record,
// its play settings and the listeners that hear every change. It reads and
// writes its own RIFF file (".plr", ".alb") and the text lists M3U, M3X,
// PLV and PLS, and offers its files to the burn code.
//
// The model belongs to the GUI thread. Sound entries (and song setups and
// playlists) always stand before all video and picture entries.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "browser/lists/IPlaylistBoxModel.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/model/CFileInfo.h"
#include "foundation/listeners/CListenerAccu.h"
#include "foundation/settings/IRegistryListener.h"
#include "playback/service/IPlaybackServices.h"
#include "platform/base/WinTypes.h"
#include "playback/playlist/ISetupPlaylistListener.h"

class CFileInfoArray;
class CMultiReq;
class CPlaylistBox;
class CPlaylistEntry;
class CUserInterfaceCallback;

class CSetupPlaylist : public CListenerAccu<ISetupPlaylistListener>,
                       public IBurnFilesIface,
                       public IRegistryListener,
                       public ISetupPlaylist,
                       public IPlaylistBoxModel {
 public:
  // Lists of the main controller.
  static constexpr int kExplorerList = 2950;
  static constexpr int kCurrentList = 2951;

  // Insertion flags.
  enum : int {
    kInsertAfter = 0x001,
    kCheckFile = 0x002,
    kBulk = 0x008,
    kCheckDuplicates = 0x010,
    kConvert = 0x020,
    kShowProgress = 0x040,
    kSorted = 0x080,
    kReadAll = 0x100,
    kSilent = 0x200,
    kCopyToAlbum = 0x400,
    kKeepUnmodified = 0x800,
  };
  // Insertion answers.
  enum : int { kInserted = 0, kSkipped = 1, kAbort = 2 };

  // Media type codes the model tells apart.
  static constexpr DWORD kTypeCdTrack = 2;
  static constexpr DWORD kTypeMp3 = 4;
  static constexpr DWORD kTypePlaylist = 8;
  static constexpr DWORD kTypeSongSetup = 9;
  static constexpr DWORD kTypeNotPlayable = 13;
  static constexpr DWORD kTypeFolder = 25;
  static constexpr DWORD kTypePicture = 27;
  static constexpr UINT kIdenticalPicturesQuestion = 62424;
  static constexpr DWORD kTypeRadio = 35;
  // Play flags of a record.
  static constexpr DWORD kFlagOwnBlocks = 0x08;
  static constexpr DWORD kFlagEmbeddedSong = 0x10;

  // Bounds of what a playlist file may hold.
  static constexpr int kMaxEntries = 100000;
  static constexpr size_t kMaxFileBytes = size_t{1} << 30;

  explicit CSetupPlaylist(int listNumber);
  CSetupPlaylist(const CFileInfoArray& files, int listNumber);
  CSetupPlaylist(const CSetupPlaylist& other);
  CSetupPlaylist& operator=(const CSetupPlaylist&) = delete;
  ~CSetupPlaylist() override;

  // Where new albums are named ("Path"/"Library"); process-wide.
  static void SetPlaylistsFolder(const std::string& folder);
  static std::string GetPlaylistsFolder();

  // IRegistryListener: "Setup"/"ShowID3TagExplorer" rebuilds the list.
  void OnSettingChanged(CTessoDRBase& setting) override;
  BOOL GetShowTags() const { return m_showTags; }

  // ISetupPlaylist.
  int GetListId() const override { return m_listNumber; }
  void SetMainController(IPlaybackController* main) override { m_main = main; }
  void OnPathChanged(const char* oldPath, const char* newPath, int flags) override;
  int GetEntryTotal() const override { return Count(); }
  int AddPathEntry(const char* path) override;
  int GetSlotEntry(int slot) const override { return GetPosition(slot); }
  void SetSlotEntry(int slot, int index) override { SetPosition(index, slot); }
  int GetEntryClass(int index) const override;
  bool CopyEntryRecord(int index, CFileInfo& out) const override;
  void SetEntryLocation(int index, const char* text) override;
  std::string GetEntryLocation(int index) const override;
  void ClearPlayedMarks() override { ResetPlayedMarks(); }
  void MoveSlotEntry(int slot, int delta) override { MovePosition(slot, delta); }
  void RemoveAllEntries() override { Clear(); }
  std::unique_ptr<ISetupPlaylist> SaveCopy() const override;
  void RestoreFrom(const ISetupPlaylist& copy) override;
  int LoadListFile(const char* path) override;

  // IBurnFilesIface.
  CFileInfo* GetFileInfo(int index) override { return GetFileInfo(index, 0); }
  int GetCount() override { return static_cast<int>(m_entries.size()); }
  int GetName(char* buffer, int size) override;
  BOOL IsPlaylist() override { return TRUE; }
  const CFileInfo* GetOwnFileInfo() override { return &m_own; }
  int64_t GetPlayLengthSamples() override { return GetTotalSampleBytes() / 4; }
  void SetEntryText(const char*, int) override {}
  const char* GetEntryText(int) override { return nullptr; }

  int Count() const { return static_cast<int>(m_entries.size()); }

  // IPlaylistBoxModel: the list box that shows the entries (not owned).
  BOOL SetListbox(CPlaylistBox* box) override;
  CPlaylistBox* GetListbox() const { return m_listbox; }
  const char* GetOwnTitle() const override { return m_own.GetTitle().GetString(); }
  int GetEntryCount() const override { return Count(); }
  int InsertRecord(CFileInfo* file, int position, int flags, CMultiReq* request) override {
    return InsertFile(file, position, flags, request, nullptr);
  }
  CPlaylistEntry* GetEntry(int index) const;
  CFileInfo* GetFileInfo(int index, BOOL noRefresh);
  BOOL HasLinkedVideo(int index) const override;

  // Insertion; every answer is kInserted, kSkipped or kAbort.
  int AddEntry(const CPlaylistEntry& entry, int flags, CMultiReq* request);
  int AddFile(CFileInfo* file, int flags, CMultiReq* request);
  int InsertMediaFile(CFileInfo* file, int position, int flags, CMultiReq* request);
  int InsertPath(const char* path, int position, int flags, CMultiReq* request);
  int InsertFile(CFileInfo* file, int position, int flags, CMultiReq* request, CUserInterfaceCallback* progress);
  int AppendFile(CFileInfo* file, int flags, CMultiReq* request) {
    return InsertFile(file, Count(), flags, request, nullptr);
  }
  // 3 when the path yields no record.
  int AppendPath(const char* path, int flags, CMultiReq* request);
  int InsertEntryAt(const CPlaylistEntry& entry, int position, int flags, CMultiReq* request);
  int LoadFile(CFileInfo* file, int flags, CMultiReq* request, CUserInterfaceCallback* progress = nullptr);
  // A play-list file read into a temporary list, checking each file and
  // asking nothing; null when it holds no entry.
  static std::unique_ptr<CSetupPlaylist> ReadTemporary(CFileInfo* file);
  int LoadPath(const char* path, int flags, CMultiReq* request);
  // The number of entries of a play-list file, read silently; an album
  // (".alb", ".plr") also gives `record` its own tags and total length.
  // -1 when the file gives none. Safe on any thread: it touches no window.
  static int CountEntriesOfFile(CFileInfo& record);

  int RemoveEntry(int index, BOOL selectNext) override;
  int RemoveEntriesOfClass(UINT mediaClass);
  void Clear();
  BOOL MoveEntryUp(int index, int steps) override;
  BOOL MoveEntryDown(int index, int steps) override;
  int FindEntryByPath(const char* path) const;

  int GetPosition(int slot) const { return slot >= 0 && slot < 3 ? m_slots[slot] : -1; }
  int SetPosition(int position, int slot) override;
  void MovePosition(int slot, int delta);
  BOOL AdvancePosition(int slot);
  CFileInfo* NextPicture(BOOL select);

  BOOL IsPlayed(int index) const;
  void SetPlayed(int index, BOOL played);
  void ResetPlayedMarks();
  int CountUnplayed() const;

  BOOL GetRepeat() const override { return m_playSettings[2] != 0; }
  void SetRepeat(BOOL on) override { m_playSettings[2] = on ? 1 : 0; }
  BOOL GetShuffle() const override { return m_playSettings[3] != 0; }
  void SetShuffle(BOOL on) override { m_playSettings[3] = on ? 1 : 0; }
  int GetCrossfadeTime() const { return m_playSettings[0]; }
  void SetCrossfadeTime(int milliseconds) { m_playSettings[0] = milliseconds; }
  int GetStorageFlags() const override { return m_playSettings[4]; }
  void SetStorageFlags(int flags) { m_playSettings[4] = flags; }
  void SetSkipVisual(BOOL on) { m_skipVisual = on; }

  INT64 GetTotalLength();
  INT64 GetTotalSampleBytes();
  INT64 GetTotalFileSize();
  // `bitRate`: of the encoder settings, in bits per second.
  INT64 GetTotalEncodedSize(int bitRate);

  BOOL HasNonPictureEntries() const;
  BOOL HasEntryOfClass(UINT mediaClass) const { return CountEntriesOfClass(mediaClass) > 0; }
  int CountEntriesOfClass(UINT mediaClass) const;
  int CountPlayableEntries() const;
  BOOL HasEmbeddedSongs() const;
  BOOL HasEditedPictures() const;
  BOOL IsEntryPlayable(int index) const;

  BOOL SetEntryEffectBlocks(int index, const CPlaylistEntry& source);
  BOOL ClearEntryEffectBlocks(int index);

  void SetOwnFile(const CFileInfo& file, BOOL buildName);
  void SetAlbumTitle(const char* title);
  const CFileInfo& GetOwnFile() const { return m_own; }
  BOOL IsOwnFile(const CFileInfo& file) const;
  void SetModified(BOOL modified) override {
    m_modified = modified;
    m_changeNotice = FALSE;
  }
  BOOL IsModified() const { return m_modified; }
  BOOL IsLoaded() const { return m_loaded; }
  void CopyFrom(const CSetupPlaylist& other);
  void ReplaceWith(const CSetupPlaylist& other);
  void UpdateListbox();

  // The program's own file.
  // `progress`, when given, advances per entry; its cancel ends the save
  // with FALSE and the old file kept.
  BOOL WritePlaylistFile(const char* path, CUserInterfaceCallback* progress = nullptr);
  BOOL SaveAlbum(const char* path, BOOL notify, CUserInterfaceCallback* progress = nullptr);
  BOOL LoadPlaylistFile(CFileInfo* file, int flags, CMultiReq* request, CUserInterfaceCallback* progress);
  BOOL MergePlaylistFile(CFileInfo* file, int position, int flags, CMultiReq* request,
                         CUserInterfaceCallback* progress);

  // Text lists. The count inserted, -1 when the file cannot be opened.
  int LoadM3U(const char* path, int flags, CMultiReq* request, CUserInterfaceCallback* progress);
  int InsertM3U(const char* path, int position, int flags, CMultiReq* request, CUserInterfaceCallback* progress);
  // TRUE whatever happened; a caller that tells the user writes with
  // WriteM3U, which says whether the list reached the disk.
  BOOL ExportM3U(const char* path, BOOL fileNameOnly, CMultiReq* request);
  // kM3UEmpty when no entry could go into the list (nothing is written);
  // kM3UFailed when the file could not be written, the system's error in
  // `error` when given, and an older file at `path` left as it was.
  enum M3UResult : int { kM3UWritten = 0, kM3UEmpty = 1, kM3UFailed = 2 };
  M3UResult WriteM3U(const char* path, BOOL fileNameOnly, CMultiReq* request, DWORD* error = nullptr);
  int LoadM3X(CFileInfo* file, int flags, CMultiReq* request);
  int InsertM3X(CFileInfo* file, int position, int flags, CMultiReq* request);
  int LoadPLV(const char* path, int flags, CMultiReq* request);
  int InsertPLV(const char* path, int position, int flags, CMultiReq* request);
  int LoadPLS(CFileInfo* file, int flags, CMultiReq* request, CUserInterfaceCallback* progress);
  int InsertPLS(CFileInfo* file, int position, int flags, CMultiReq* request, CUserInterfaceCallback* progress);

  // Many files at once: 0 done, 2 cancelled, 3 refused.
  int InsertFolder(const char* path, int position, int flags, CMultiReq* request);
  int InsertFileArray(const CFileInfoArray& files, int position, int flags) override;
  BOOL StartConversion(int target, const CFileInfoArray& files, BOOL silent, int conversion);
  BOOL CheckEntriesForConversion();

  // Plays this list as the album from entry `index`: both tables are
  // emptied and the played marks cleared first. FALSE for an empty list or
  // when nothing can sound.
  BOOL StartPlayback(int index);
  // Empties both tables of the player. TRUE.
  BOOL StopPlayback();

  // Files the model made for its entries; the only ones it ever deletes.
  void AddTemporaryFile(const std::string& path);
  const std::vector<std::string>& GetTemporaryFiles() const { return m_temporaryFiles; }
  void DeleteTemporaryFiles();

  // The file-system manager's record of `path` (one reference, released by
  // the pointer), or null when it gives none.
  struct ReleaseRecord {
    void operator()(CFileInfo* record) const { record->Release(); }
  };
  using RecordPtr = std::unique_ptr<CFileInfo, ReleaseRecord>;
  static RecordPtr RecordOfPath(const char* path);
  // Tells the user that a list gave no track (`relative`: it named tracks
  // relative to its own folder).
  static void ShowNoTracksAdded(bool relative);
  // One message naming the first entries of a read list that were not found.
  static void ShowMissingEntries(const std::vector<std::string>& names);

  // Shuffle draws; a test may fix the sequence.
  using RandomSource = int (*)(int count);
  static void SetRandomSource(RandomSource source);

 private:
  friend class CPlaylistenDocument;

  void NotifyChanged();
  void ResetOwnFile();
  void FreeEntry(std::unique_ptr<CPlaylistEntry>& entry);
  bool SuitsSlot(int index, int slot) const;
  bool IsVisualAt(int index) const;
  DWORD TypeAt(int index) const;
  int SortedPlace(const char* name) const;
  BOOL MoveEntry(int from, int to);
  // The row of entry `index` shows the entry anew; the model is changed.
  void EntryLinkChanged(int index);
  void CheckDuplicatePictures(int index);
  bool SamePicture(int a, int b) const;
  bool AskIdenticalPictures();
  void AfterTextListRead(int inserted);
  // The text-list readers share the insertion of one path.
  // One path of a text list: its record, the test against entries already
  // listed, and the insertion at `position`, which then moves behind it.
  int InsertListedPath(const std::string& path, int& position, int flags, CMultiReq* request, bool unique,
                       INT64 pictureLength);
  int ReadM3U(const char* path, int position, int flags, CMultiReq* request, CUserInterfaceCallback* progress);
  int ReadM3X(CFileInfo* file, int position, int flags, CMultiReq* request);
  int ReadPLV(const char* path, int position, int flags, CMultiReq* request);
  int ReadPLS(CFileInfo* file, int position, int flags, CMultiReq* request, CUserInterfaceCallback* progress);
  BOOL CheckSetupEntries(UINT refusalId);
  // A song made on table A or B that was never saved goes beside the
  // album `album` when the user wants it, and into the album if asked.
  void SaveChangedDeckSetups(const std::string& album);
  BOOL ReadFileBytes(const std::vector<uint8_t>& data, int flags, CUserInterfaceCallback* progress);
  BOOL BuildFileBytes(std::vector<uint8_t>& out, CUserInterfaceCallback* progress);

  // The controller's own playlists know it; any other model plays on the
  // program's controller.
  IPlaybackController* Main() const;

  int m_listNumber;
  IPlaybackController* m_main = nullptr;
  CPlaylistBox* m_listbox = nullptr;
  std::vector<std::unique_ptr<CPlaylistEntry>> m_entries;
  int m_slots[3] = {-1, -1, -1};
  std::vector<std::string> m_temporaryFiles;
  BOOL m_skipVisual = FALSE;
  BOOL m_showTags = FALSE;
  BOOL m_modified = FALSE;
  BOOL m_loaded = FALSE;
  BOOL m_changeNotice = FALSE;
  CFileInfo m_own;
  int32_t m_playSettings[5] = {0, 0, 0, 0, 0};
  BOOL m_ownName = FALSE;
  bool m_copy = false;
  // Where the last insertion put its entry; the text-list readers go on after it.
  int m_lastInserted = -1;
};
