#pragma once
// Disc burning as the main window's Burn button and menus start it. The
// burning subsystem registers it at start; while none is registered the
// button stays disabled.

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

class CFileInfoArray;
class IBurnFilesIface;

// Posted to the main window when the outside CD writer has ended.
constexpr UINT kWriterFinishedCommand = 34720;
// The menu commands of the recorder and disc information.
constexpr UINT kRecorderInfoCommand = 32857;
constexpr UINT kDiscInfoCommand = 32856;
// The backup settings (the wizard), as the help wizard's backup topic sends it.
constexpr UINT kBackupSettingsCommand = 35138;
// "Create backup copy on CD/DVD".
constexpr UINT kBackupCommand = 35137;
// The answer of AskBurnSource that burns the album instead.
constexpr int kBurnTheAlbum = 5972;
// The kind of a disc of JPEG pictures for DVD players and television sets.
constexpr int kBurnKindTvJpeg = 4;
// The companion print and cover program: the File menu's item and the
// "PrintSel" shortcut.
constexpr UINT kCoverEditorCommand = 32858, kCoverEditorShortcut = 2807;

class IBurnCommands {
 public:
  virtual ~IBurnCommands() = default;
  // The selection, which stays the caller's; `fromAlbum` when it comes
  // from an album or playlist, whose order the disc keeps.
  virtual void BurnSelection(const CFileInfoArray& records, bool fromAlbum) = 0;
  // The selection burned as a disc of `kind` without asking which (the
  // help wizard's disc for DVD players), named `title`.
  virtual void BurnSelectionAs(const CFileInfoArray& records, int kind, const char* title) = 0;
  // A whole album or playlist, with the album file on the disc.
  virtual void BurnAlbum(IBurnFilesIface* album) = 0;
  // The album or play list saved at `path` (drive form), as BurnAlbum.
  virtual void BurnAlbumFile(const char* path) { (void)path; }
  // Asked when the album holds entries and another list is active: IDOK
  // burns the active list, kBurnTheAlbum the album, IDCANCEL nothing.
  virtual int AskBurnSource() { return IDOK; }
  virtual void ShowRecorderInfo() = 0;
  virtual void ShowDiscInfo() = 0;
  virtual void OnWriterFinished() = 0;
  // The start-up backup reminder: prepared once per run on the delayed
  // start-up thread (true when due), shown on the GUI thread (true when the
  // user wants to back up now).
  virtual bool PrepareBackupReminder() { return false; }
  virtual bool ShowBackupReminder() { return false; }
  virtual void ShowBackupSettings() {}
  // The backup dialogs, which burn the files that need a backup.
  virtual void RunBackup() {}
  // Starts the companion cover editor for the album; nothing happens when
  // it is not installed.
  virtual void StartCoverEditor(IBurnFilesIface* album) = 0;
};

// Null until registered; not owned.
IBurnCommands* GetBurnCommands();
void SetBurnCommands(IBurnCommands* commands);
