// The main window's album commands: files added to the album, and new,
// open, save, import, export, the album's information and an entry's
// linked video undone, which the album operations carry out.

#include "browser/lists/CFilesListbox.h"
#include "browser/lists/CPlaylistBox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/ISlideshowPackager.h"
#include "video/transport/ITransportBar.h"

namespace {

// Binds the album commands to the window's command table and does the work that needs the browser
// lists or the decks. Most handlers only pass the command on to the album operations, which they
// fetch anew at each call. The ways of adding files gather records from a list into an array and
// meet in AddFilesToAlbum, whose result is the index of the first new entry, or negative when
// nothing was added. AddSelectionToPlaylist uses that index to put the entry into an idle deck or
// the slideshow slot. The play modes are read from the album's playlist and written to the other
// lists as well.
constexpr UINT kNewAlbumCommand = 4106, kLoadAlbumCommand = 34213, kSaveAlbumCommand = 34214,
               kSaveAlbumAsCommand = 34234, kImportCommand = 32800, kExportCommand = 32801,
               kAddAllFilesCommand = 5715, kAddSelectionCommand = 5716, kAppendSelectionCommand = 3238,
               kAlbumTitleCommand = 5754, kAlbumInformationCommand = 35045, kSaveEverythingCommand = 32685,
               kUnlinkVideoCommand = 34023;
constexpr DWORD kFolderType = 25;
// A picture of the album waits in the slideshow's position slot.
constexpr DWORD kPictureEntryType = 27;
// The deck search in AddSelectionToPlaylist tries 0 and 1, so this slot lies beyond the ones it
// falls back to.
constexpr int kSlideshowSlot = 2;
constexpr UINT kSlideshowProgramCommand = 32806, kSlideshowScreensaverCommand = 32807;
// The play modes, which the album and the explorer's playlists share.
constexpr int kPlayModeLists[] = {CTessoMain::kAlbumList, 2950, 2954};

}  // namespace

// The album operations are looked up when a command runs, but the slideshow packager is tested
// here, once: it must exist before this call, or its two commands are never added.
void CKestruneDlg::RegisterAlbumCommands() {
  // The operation is captured by value because the handler outlives this call. Without album
  // operations the command does nothing.
  const auto album = [](auto operation) {
    return [operation](UINT) {
      if (IAlbumOperations* operations = GetAlbumOperations()) operation(*operations);
    };
  };
  // The new album starts from the current one: the user may keep its
  // changes first.
  m_commands.Add(kNewAlbumCommand, album([](IAlbumOperations& o) { o.CloseAlbum(); }));
  m_commands.Add(kLoadAlbumCommand, album([](IAlbumOperations& o) { o.OpenAlbum(); }));
  m_commands.Add(kSaveAlbumCommand, album([](IAlbumOperations& o) { o.SaveAlbum(false); }));
  m_commands.Add(kSaveAlbumAsCommand, album([](IAlbumOperations& o) { o.SaveAlbumAs(false); }));
  // The album and every file it lists, copied into the folder chosen.
  m_commands.Add(kSaveEverythingCommand, album([](IAlbumOperations& o) { o.SaveAlbumAs(true); }));
  // The list is activated first, and even when there are no album operations to import with.
  m_commands.Add(kImportCommand, [this](UINT) {
    ActivateList(2951, 0, false);
    if (IAlbumOperations* operations = GetAlbumOperations()) operations->ImportPlaylist();
  });
  m_commands.Add(kExportCommand, album([](IAlbumOperations& o) { o.ExportPlaylist(); }));
  m_commands.Add(kRepeatCommand, [this](UINT) { TogglePlayMode(true); });
  m_commands.Add(kRandomCommand, [this](UINT) { TogglePlayMode(false); });
  m_commands.Add(kAddAllFilesCommand, [this](UINT) { AddAllExplorerFilesToAlbum(); });
  m_commands.Add(kAddSelectionCommand, [this](UINT) { AddSelectionToPlaylist(false); });
  m_commands.Add(kAppendSelectionCommand, [this](UINT) { AddSelectionToPlaylist(true); });
  for (UINT id : {kAlbumTitleCommand, kAlbumInformationCommand})
    m_commands.Add(id, [this](UINT) {
      if (IAlbumOperations* operations = GetAlbumOperations()) operations->ShowAlbumInformation();
      // The album's title and the songs' tags may have changed.
      UpdateStatusBar();
    });
  // The album row the user stands on.
  m_commands.Add(kUnlinkVideoCommand, [this](UINT) {
    // A missing list or one of another type gives null, and -1 is then passed in place of a row.
    auto* list = dynamic_cast<CPlaylistBox*>(GetListbox(CTessoMain::kAlbumList));
    if (IAlbumOperations* operations = GetAlbumOperations())
      operations->UnlinkVideo(list ? list->GetCurrentIndex() : -1);
  });
  // A slideshow of the selected photos, or of the whole list when none is
  // selected, that runs without the program.
  if (GetSlideshowPackager())
    for (UINT id : {kSlideshowProgramCommand, kSlideshowScreensaverCommand})
      m_commands.Add(id, [this](UINT command) {
        CFileInfoArray files;
        CollectActiveSelection(files);
        if (files.GetCount() == 0) {
          CTessoMain* controller = CTessoMain::GetInstance();
          // Without a controller the explorer's list stands in for the active one.
          const int active = controller ? controller->GetActiveListId() : GetExplorerListId();
          if (auto* list = dynamic_cast<CFilesListbox*>(GetListbox(active)))
            list->CollectSelectedFileInfos(files, FALSE, TRUE, TRUE, FALSE);
        }
        ConvertSelected(command == kSlideshowProgramCommand ? ISlideshowPackager::kProgram
                                                            : ISlideshowPackager::kScreensaver,
                        files);
      });
}

// The album alone decides the new state, so lists that had drifted apart agree again: with repeat
// off in the album and on in 2950, all of them end up on.
void CKestruneDlg::TogglePlayMode(bool repeat) {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  ISetupPlaylist* album = controller ? controller->GetSetupPlaylist(CTessoMain::kAlbumList) : nullptr;
  if (!album) return;
  const BOOL on = !(repeat ? album->GetRepeat() : album->GetShuffle());
  for (int listId : kPlayModeLists)
    if (ISetupPlaylist* playlist = controller->GetSetupPlaylist(listId)) {
      if (repeat) playlist->SetRepeat(on);
      else playlist->SetShuffle(on);
    }
  // Shown after the loop, so that the buttons take the album's new state.
  ShowPlayModes(*album);
}

void CKestruneDlg::ShowPlayModes(const ISetupPlaylist& album) {
  CheckUniButtonItem(kRepeatCommand, album.GetRepeat(), TRUE);
  CheckUniButtonItem(kRandomCommand, album.GetShuffle(), TRUE);
  if (ITransportBar* bar = FindTransportBar()) bar->SetPlayModesChecked(album.GetRepeat(), album.GetShuffle());
}

int CKestruneDlg::AddFilesToAlbum(const CFileInfoArray& files, bool drop, bool append) {
  IAlbumOperations* operations = GetAlbumOperations();
  // An empty array ends here with -1, and the status bar is not refreshed.
  if (!operations || files.GetCount() == 0) return -1;
  const int first = operations->AddFilesToAlbum(files, -1, drop, append);
  UpdateStatusBar();
  return first;
}

// The insert flag is handed on as append, which is how toEnd of AddSelectionToPlaylist reaches the
// album operations.
int CKestruneDlg::AddListToAlbum(int listId, bool insert) {
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(listId));
  if (!list) return -1;
  CFileInfoArray files;
  list->CollectSelectedFileInfos(files, FALSE, FALSE, TRUE, FALSE);
  return AddFilesToAlbum(files, false, insert);
}

// Returns 1 when files were added and 0 when not, never an index; a full set of decks still counts
// as success.
int CKestruneDlg::AddSelectionToPlaylist(bool toEnd) {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  if (!controller) return 0;
  int listId = controller->GetActiveListId();
  if (listId == CTessoMain::kAlbumList) {
    CRV_RVTLCBaseListbox* album = GetListbox(CTessoMain::kAlbumList);
    // With no caret row in the album there is nothing to take from it, so the explorer becomes the
    // source and stays the active list afterwards.
    if (!album || !album->GetCaretItem()) {
      listId = GetExplorerListId();
      controller->SetActiveListId(listId);
    }
  }
  const int first = AddListToAlbum(listId, toEnd);
  if (first < 0) return 0;
  ISetupPlaylist* album = controller->GetSetupPlaylist(CTessoMain::kAlbumList);
  IControllerPlaylistPlayer* player = controller->GetPlaylistPlayer();
  CFileInfo entry;
  if (!album || !player || !album->CopyEntryRecord(first, entry)) return 1;
  // A picture takes its slot without asking whether a deck is active.
  if (entry.GetType() == kPictureEntryType) {
    album->SetSlotEntry(kSlideshowSlot, first);
    return 1;
  }
  // The current deck is preferred, then 0, then 1. With deck 0 current and active and deck 1 idle,
  // free goes 0, 0, 1 and the loop ends. With both active it also ends on 1, so the test after the
  // loop is needed to leave a playing deck alone.
  int free = player->GetCurrentDeck();
  for (int setup = 0; player->IsDeckActive(free) && setup < 2; ++setup) free = setup;
  if (player->IsDeckActive(free)) return 1;
  album->SetSlotEntry(free, first);
  return 1;
}

// The explorer's folders stay out; the selection the user made is left as
// it was.
void CKestruneDlg::AddAllExplorerFilesToAlbum() {
  auto* list = dynamic_cast<CFilesListbox*>(GetListbox(GetExplorerListId()));
  if (!list) return;
  CFileInfoArray all;
  // The second flag is TRUE here and FALSE in AddListToAlbum, which takes just the selection;
  // folders come along and are dropped below.
  list->CollectSelectedFileInfos(all, FALSE, TRUE, TRUE, FALSE);
  CFileInfoArray files;
  for (int i = 0; i < all.GetCount(); ++i)
    if (CFileInfo* record = all.GetAt(i); record && record->GetType() != kFolderType) files.Add(record);
  AddFilesToAlbum(files, false, false);
}
