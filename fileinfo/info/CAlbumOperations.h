#pragma once
// The album operations of the program: the controller's album playlist
// (list 2951) is loaded, saved, closed and made here, the album of the last
// run comes back, text lists are imported and exported, and files dropped
// or added go into it (or into an album file of the albums list). The main
// window, the navigator and the file-system manager reach it through the
// interfaces it registers.
//
// Everything runs on the GUI thread. The questions and file choices are
// virtual, so that a test answers them itself.

#include <vector>

#include "files/manager/ManagerServices.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "platform/base/CString.h"

class CFileInfo;
class CFileProperties;
class CSetupPlaylist;
class CWnd;

class CAlbumOperations : public IAlbumOperations, public IPlaylistDropTarget {
 public:
  static constexpr UINT kChangedQuestion = 17036, kUnchangedAlbumQuestion = 62183, kCopyQuestion = 12054;
  static constexpr UINT kStartupListText = 17013;
  static constexpr UINT kImportTitle = 12239, kExportTitle = 12238, kOpenTitle = 34213;
  // Insertion flags of the album: a drop, an added selection, the copy
  // into the album's folder; the loads of the start and of a chosen album.
  static constexpr int kDropFlags = 120, kAddFlags = 88, kCopyFlag = 1024, kLoadFlags = 258;
  // An album file that takes files: read silently, the records added with
  // the progress.
  static constexpr int kAppendLoadFlags = 512, kAppendFlags = 64;
  static constexpr UINT kUsageCategory = 23;
  static constexpr UINT kManyFilesQuestion = 62377;
  // Above this many songs the question is asked whatever was remembered.
  static constexpr int kAlwaysAskAbove = 40;

  CAlbumOperations() = default;
  CAlbumOperations(const CAlbumOperations&) = delete;
  CAlbumOperations& operator=(const CAlbumOperations&) = delete;
  ~CAlbumOperations() override;

  // For the program's run.
  void Register();
  void Unregister();

  // IAlbumOperations.
  void LoadStartupContent() override;
  void SaveRecentMix() override;
  void OnAlbumPanelShown(bool shown) override;
  // With "COMMON"/"LoadRecentAudioFX" off the kept master effects
  // ("Recent.afx") go at exit.
  void SaveRecentAudioFx() override;
  int LoadAlbumPath(const char* path) override;
  int AskSaveAlbum(UINT messageId) override;
  int SaveAlbum(bool withFiles) override;
  int SaveAlbumAs(bool withFiles) override;
  int CloseAlbum() override;
  int CreateNewAlbum() override;
  int OpenAlbum() override;
  void ImportPlaylist() override;
  void ExportPlaylist() override;
  int AddFilesToAlbum(const CFileInfoArray& files, int position, bool drop, bool append) override;
  bool GetAlbumSummary(int& count, INT64& bytes, INT64& lengthMs, CString& title) override;
  bool PlayAlbum() override;
  // Runs the album information dialog on a copy of the album's own
  // record: OK keeps the edited tags; each tag ticked for "Replace in list"
  // goes into every song's record and file, after the 62377 question.
  void ShowAlbumInformation() override;
  bool UnlinkVideo(int index) override;

  // IPlaylistDropTarget: files dropped on no album go to the album being
  // assembled, on an album file to that file.
  BOOL AppendToCurrentPlaylist(const CFileInfoArray& records) override;
  BOOL AppendToPlaylistFile(CFileInfo* playlist, const CFileInfoArray& records) override;

  // 1 when saved; `withFiles` copies every file of the album into the
  // folder of `path` and saves an album of the copies there.
  int SaveAlbumTo(const char* path, bool withFiles);
  // The recent album when the album panel is on: its load result, 1 with
  // the panel off, 0 when nothing was loaded.
  int LoadRecentMix();
  // The start-up list beside the program ("StartUp.plr", or
  // "StartUp_VideoInput.plr" with a video input) as the album: the load
  // result, 0 without such a list.
  int LoadStartupList();
  // The album's entries as an M3U list at `path` (drive form); false when
  // this export wrote nothing (an older file there does not count). A list
  // that could not be written is told to the user.
  bool ExportAlbumTo(const char* path);
  // The flags AddFilesToAlbum inserts with; the copy question is asked only
  // when the album has a folder of its own and a file lies outside it.
  int InsertFlags(const CFileInfoArray& files, bool drop);

  // The user's choices ("Path"/"RecentMix", "COMMON"/"LoadRecentMix").
  static CString GetRecentMixPath();
  static void SetRecentMixPath(const char* path);
  static bool KeepsRecentMix();

 protected:
  // The album playlist of the controller; null without one.
  virtual CSetupPlaylist* Album();
  virtual bool IsAlbumPanelOn();
  // A question with the buttons and icon of `flags`: the answer (IDYES ...).
  virtual int Ask(UINT messageId, const CString& text, UINT flags);
  // The path the save dialog chose for `playlist`; empty when cancelled.
  virtual CString ChooseSavePath(CSetupPlaylist& playlist);
  // A file chosen in an open (or save) dialog; empty when cancelled.
  // `filterIndex` is the filter shown first (1-based) and the one chosen.
  virtual CString ChooseFile(bool open, const CString& title, const char* filter, const char* extension,
                             int& filterIndex);
  virtual CWnd* Owner();
  // Where the start-up lists lie: the program's folder.
  virtual CString StartupListFolder();
  virtual bool HasVideoInput();
  // With the album panel off an album opens in the explorer, in place of
  // a folder's listing; false when the explorer cannot show it.
  virtual bool ShowInExplorer(const char* path);

 private:
  static void PlaceUnsavedAlbum(CSetupPlaylist& playlist);
  int LoadAlbumRecord(CFileInfo* record);
  static bool CommandLineNamesAnAlbum();
  void AfterSave(const char* path);
  void RefreshAlbumsList(const char* path);
  // The tags of `commands` (the dialog's "replace" commands) from `dialog`
  // into every song of `album` whose tag differs, written into its file.
  void WriteTagsIntoSongs(CSetupPlaylist& album, CFileProperties& dialog, const std::vector<int>& commands);

  CString m_lastAlbumFolder;
  bool m_startupDone = false;
  bool m_registered = false;
};
