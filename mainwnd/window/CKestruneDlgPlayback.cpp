// The lists' songs and videos through the playlist player: the transport
// commands and keys, and the list actions of the explorer, the album list
// and the database tree.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "browser/database/CDBTreeListbox.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CGroupedSortBase.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainMenus.h"
#include "mainwnd/window/CMainWindowDesignerHooks.h"
#include "mainwnd/window/CMasterEQDlg.h"
#include "video/fullscreen/IFullscreenView.h"
#include "video/transport/ITransportBar.h"
#include "mainwnd/window/SetupTimeDisplay.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/navigation/DBTreeKinds.h"
#include "playback/service/IMasterSound.h"
#include "app/events/MainWindowMessages.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// These ids are matched against incoming commands in RegisterPlaybackCommands; changing one here
// changes which button, menu item or key reaches the handler.
constexpr UINT kPlayCommand = 6186, kStopCommand = 6185, kPauseCommand = 2503;
constexpr UINT kInitSetup0Command = 32843, kInitSetup1Command = 32854;
// The setup buttons of either side make theirs the player's current setup.
constexpr UINT kFirstSetup0Button = 2534, kLastSetup0Button = 2537, kFirstSetup1Button = 2634,
               kLastSetup1Button = 2637;
// The first pair winds whichever setup plays, the second pair always winds setup 1;
// OnWindingCommand tells them apart by id.
constexpr UINT kRewindPlaying = 6184, kForwardPlaying = 6187, kRewindSetup1 = 6188, kForwardSetup1 = 6191;
constexpr UINT kPreviousTitleCommand = 6559, kNextTitleCommand = 6560;
constexpr UINT kOpenPlaylistsCommand = 34022;
// Winding lasts as long as the button is held, so its two notifications carry codes of their own:
// one switches winding on, the other off.
constexpr WORD kHeldDown = 0x9002, kLetGo = 0x9003;
constexpr UINT kSelectMediaText = 62888;
constexpr int kPlaybackExplorerList = CTessoMain::kExplorerList, kPlaybackAlbumList = CTessoMain::kAlbumList,
              kDatabaseList = CTessoMain::kDatabaseList;

// While one list action plays, a second (from the player's own listeners
// or a nested message loop) returns at once.
std::atomic<bool> g_selectionPlaying{false};

// Used as a local at the top of a list action, it holds the flag until that action returns by
// whichever path. A nested action builds a second guard, finds the flag already true, gets
// Entered() == false and leaves; the outer action keeps its hold.
class CSelectionGuard {
 public:
  // exchange sets the flag and returns its old value in one step, so two callers cannot both see
  // it free. Old value false means this guard entered, true means another one holds the flag.
  CSelectionGuard() : m_entered(!g_selectionPlaying.exchange(true)) {}
  ~CSelectionGuard() {
    // Only the guard that set the flag clears it. If a refused guard did so too, the next nested
    // action would get in while the outer one still plays.
    if (m_entered) g_selectionPlaying = false;
  }
  CSelectionGuard(const CSelectionGuard&) = delete;
  CSelectionGuard& operator=(const CSelectionGuard&) = delete;
  bool Entered() const { return m_entered; }

 private:
  bool m_entered;
};

// GetKeyState reports a held key in the top bit of a signed short, which makes the value negative.
bool ControlHeld() { return ::GetKeyState(VK_CONTROL) < 0; }

// A null item, or a row of another class, gives null, because dynamic_cast passes null through.
// Callers can hand over a caret item unchecked, but must check the record they get back.
CFileInfo* RecordOf(CRV_RVTLCViewItem* item) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  return row ? row->GetFileInfo(TRUE) : nullptr;
}

// Null, folders and pictures are all refused, so the result of RecordOf can go straight in. A true
// answer also tells the caller that the record is not null.
bool IsPlayable(const CFileInfo* record) {
  if (!record || record->IsFolder()) return false;
  const UINT mediaClass = record->GetMediaClass();
  return mediaClass == MediaClassAudio || mediaClass == MediaClassVideo;
}

// The most songs a play list from the database tree holds.
constexpr size_t kDatabasePlaylistLimit = 50;
// The file-system manager's answer when the user cancelled the search for
// a missing file.
constexpr int kLocateCancelled = 3;

void PlaybackLog(const std::string& text) { OutputDebugString(("main window: " + text + "\n").c_str()); }

}  // namespace

// Returns -1 without a controller and passes on whatever the controller answers otherwise. Callers
// that need a real setup wrap it in std::max(..., 0), so that "none" becomes setup 0.
int CKestruneDlg::GetPlayingSetup() const {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? controller->GetPlayingSetup() : -1;
}

void CKestruneDlg::RegisterPlaybackCommands() {
  m_commands.Add(kPlayCommand, [this](UINT) { Play(); });
  // With nothing playing the setup is -1, which the clamp turns into 0, so Stop still reaches the
  // controller and can still end a slideshow.
  m_commands.Add(kStopCommand, [this](UINT) { StopSetup(std::max(GetPlayingSetup(), 0)); });
  m_commands.Add(kPauseCommand, [this](UINT) {
    CTessoMain* controller = CTessoMain::GetInstance();
    if (IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr) {
      // The deck is read once, before the toggle, so that the buttons refreshed afterwards belong
      // to the deck that was paused or resumed.
      const int deck = player->GetCurrentDeck();
      player->PauseResumeDeck(deck);
      UpdatePlayButtons(deck);
    }
  });
  m_commands.Add(kInitSetup0Command, [this](UINT) { InitSetup(0); });
  m_commands.Add(kInitSetup1Command, [this](UINT) { InitSetup(1); });
  m_commands.AddRange(kFirstSetup0Button, kLastSetup0Button, [this](UINT id) {
    CTessoMain* controller = CTessoMain::GetInstance();
    if (IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr)
      player->SetCurrentDeck(0);
    // The button is checked even when there is no player to switch.
    CheckUniButtonItem(static_cast<int>(id), FALSE, TRUE);
  });
  m_commands.AddRange(kFirstSetup1Button, kLastSetup1Button, [this](UINT id) {
    CTessoMain* controller = CTessoMain::GetInstance();
    if (IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr)
      player->SetCurrentDeck(1);
    CheckUniButtonItem(static_cast<int>(id), FALSE, TRUE);
  });
  // The crossfader's controller goes back to the middle first.
  m_commands.Add(kPreviousTitleCommand, [this](UINT) {
    SendControllerReset();
    if (CTessoMain* controller = CTessoMain::GetInstance()) controller->PreviousTitle();
  });
  m_commands.Add(kNextTitleCommand, [this](UINT) {
    SendControllerReset();
    if (CTessoMain* controller = CTessoMain::GetInstance()) controller->NextTitle();
  });
  // Does nothing until the album list exists, since the entry to play is that list's caret row.
  m_commands.Add(kOpenPlaylistsCommand, [this](UINT) {
    if (GetListbox(kPlaybackAlbumList)) PlayPlaylistEntryOnListAction();
  });
  RegisterSetupDisplayCommands();
}

// True means the command is dealt with here. Ids other than the four winding ones return false at
// once, so the caller can offer them elsewhere.
bool CKestruneDlg::OnWindingCommand(UINT id, UINT code) {
  const bool forward = id == kForwardPlaying || id == kForwardSetup1;
  if (!forward && id != kRewindPlaying && id != kRewindSetup1) return false;
  // A code that is neither press nor release starts no winding. Codes 0 and 1, which Windows uses
  // for menu items and accelerators, are handed back as not handled; other codes are swallowed.
  if (code != kHeldDown && code != kLetGo) return code != 0 && code != 1;
  CTessoMain* controller = CTessoMain::GetInstance();
  // Without a controller the command still counts as handled, since its id and code were winding
  // ones.
  if (!controller) return true;
  // The fixed pair names setup 1 outright; the other pair follows the playing setup, with setup 0
  // standing in when none plays.
  const int setup = id == kForwardSetup1 || id == kRewindSetup1 ? 1 : std::max(GetPlayingSetup(), 0);
  const BOOL on = code == kHeldDown ? TRUE : FALSE;
  if (forward)
    controller->SetFastForward(setup, on);
  else
    controller->SetRewind(setup, on);
  return true;
}

// Only the text is stored here. A list id without a case clears it, so the name of an earlier
// source does not linger.
void CKestruneDlg::ShowPlayerSource(int listId) {
  switch (listId) {
    case 2950: m_playerSource = "Explorer:"; break;
    case 2951: m_playerSource = "Playlist:"; break;
    case 2954: m_playerSource = "Media-DB:"; break;
    case 2961: m_playerSource = "WebRadioJobs"; break;
    case 2962: m_playerSource = "WebRadioExplorer"; break;
    case 2964: m_playerSource = "Prehear Podcast"; break;
    case 2965: m_playerSource = "Downloaded Podcast"; break;
    default: m_playerSource.clear(); break;
  }
}

// Gathers the playable rows in the order the list shows them. focusIndex counts within the
// returned paths, not within the list: for the rows folder, a.mp3, picture, b.mp3 with the focus
// on b.mp3 it becomes 1. It stays -1 when the focus is null, unplayable or not listed.
std::vector<std::string> CKestruneDlg::CollectExplorerSounds(CRV_RVTLCViewItem* focus, int& focusIndex) {
  std::vector<std::string> paths;
  focusIndex = -1;
  CRV_RVTLCBaseListbox* list = GetListbox(kPlaybackExplorerList);
  if (!list) return paths;
  for (CRV_RVTLCViewItem* item : CGroupedSortBase::ListedRows(*list)) {
    CFileInfo* record = RecordOf(item);
    if (!IsPlayable(record)) continue;
    // Taken before the path is added, so the current size is the index this row is about to get.
    if (item == focus) focusIndex = static_cast<int>(paths.size());
    paths.emplace_back(record->GetPath());
  }
  return paths;
}

// Tries three things in order: the caret row of the active list if it can be played, then a
// message if the setups hold nothing, then resuming what they do hold. Returns 1 when something
// was started and 0 otherwise.
int CKestruneDlg::Play() {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller || !controller->GetPlaylistPlayer()) return 0;
  const int setup = std::max(GetPlayingSetup(), 0);
  CRV_RVTLCBaseListbox* list = GetListbox(controller->GetActiveListId());
  CFileInfo* record = list ? RecordOf(list->GetCaretItem()) : nullptr;
  // PlaySetup works as a toggle, so Play on a setup that is already playing stops it and returns
  // 0.
  if (IsPlayable(record)) return PlaySetup(setup, 0, 1);
  // The message needs all three signs of idleness. A deck that is still loading or whose transport
  // is not 0 may have something to play, so that case goes on to the resume below.
  if (controller->AreSetupsEmpty() && !controller->GetPlaylistPlayer()->IsDeckBusy(setup) &&
      controller->GetPlaylistPlayer()->GetDeckTransport(setup) == 0) {
    const CString text = ProgramText(kSelectMediaText, "Please select a media file for playback first.");
    PostInfoMessageBox(text.GetString(), 0, MB_OK | MB_ICONINFORMATION, this, nullptr);
    return 0;
  }
  // What the setups hold plays on.
  return controller->RouteMidiEvent(10 + setup, 0xFA, -1) >= 0 ? 1 : 0;
}

// Plays the caret row of the active list on the given setup, so callers must set the active list
// and the caret first. The last two parameters are ignored. What fills the playlist depends on the
// list: the explorer's sounds, a run of database songs, or the album as it stands.
int CKestruneDlg::PlaySetup(int setup, int, int) {
  CTessoMain* controller = CTessoMain::GetInstance();
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  if (!player || (setup != 0 && setup != 1)) return 0;
  // Transport 1 is a running deck, and a second start on it means stop. A paused deck, transport
  // 2, is not caught here and goes on to play the caret row.
  if (player->GetDeckTransport(setup) == 1) {
    StopSetup(setup);
    return 0;
  }
  const int active = controller->GetActiveListId();
  CRV_RVTLCBaseListbox* list = GetListbox(active);
  CRV_RVTLCViewItem* focus = list ? list->GetCaretItem() : nullptr;
  CFileInfo* record = RecordOf(focus);
  if (!IsPlayable(record)) return 0;
  // Copied because filling the playlist and starting the song may change the list that owns the
  // record, while the path is still needed for the log.
  std::string path = record->GetPath();
  int started = 0;
  if (active == kPlaybackExplorerList) {
    // The folder's sounds make the explorer playlist, so that the next
    // title is the next song of the folder.
    int index = -1;
    const std::vector<std::string> sounds = CollectExplorerSounds(focus, index);
    // The focus row was not among the rows collected, so the playlist would not contain the song
    // to start; nothing is filled then.
    if (index < 0) return 0;
    // The playlist has to be in place before PlayFile looks for the path in the explorer's list.
    controller->FillExplorerPlaylist(sounds);
    started = controller->PlayFile(kPlaybackExplorerList, path.c_str(), setup);
  } else if (active == kDatabaseList) {
    // The song and the songs after it in its folder make the play list,
    // so that the next title is the folder's next song.
    // Each entry keeps the folders its row stands in, so that the tree
    // finds the folder again when the entry comes to play.
    std::string first = path;
    // If the list is not a database tree, no playlist is built and the chosen path is played by
    // itself.
    if (auto* tree = dynamic_cast<CDBTreeListbox*>(list)) {
      std::vector<std::string> songs, folders;
      CTavikQZ* files = GetTavikQZ();
      for (CRV_RVTLCViewItem* row : tree->PlaylistRows(focus, SIZE_MAX, IsPlayable)) {
        // The limit counts songs kept, not rows visited, which is why the rows are requested
        // without a limit. If rows 2 and 5 of 60 are not found, the loop takes songs up to row 52
        // and stops with 50.
        if (songs.size() >= kDatabasePlaylistLimit) break;
        // A song the catalogue lists may have gone: the user is asked where
        // to, on a copy, so that the tree's row stays as the catalogue has
        // it. Cancel ends the whole play; a song not found is left out.
        CFileInfo song(*RecordOf(row));
        // Without a file manager nothing can be looked up, and 0 lets the song through with the
        // path it has.
        const int checked = files ? files->LocateFile(&song, TRUE, FALSE, nullptr) : 0;
        if (checked == kLocateCancelled) {
          PlaybackLog("the search for a missing song was cancelled: nothing plays");
          return 0;
        }
        if (checked != 0) continue;
        // The path comes from the copy, since the search may have given it a new place. songs and
        // folders grow together, so folders[i] belongs to songs[i]; adding to one without the
        // other would send the tree to the wrong folder.
        songs.emplace_back(song.GetPath());
        char location[CDBTreeListbox::kEntryPathSize];
        tree->GetAncestorPath(row, location, sizeof location);
        folders.emplace_back(location);
      }
      // Reached when no row was offered or none was found. It also guarantees that front() and
      // back() below have an element.
      if (songs.empty()) {
        PlaybackLog("could not play " + path);
        return 0;
      }
      // Database songs go into the explorer's playlist; SelectPlayingDatabaseFolder reads the song
      // and its folder back from there.
      controller->FillExplorerPlaylist(songs, folders);
      PlaybackLog("the database's play list holds " + std::to_string(songs.size()) + " songs, the first in " +
                  folders.front() + ", the last in " + folders.back());
      // If the chosen song was left out, the first one found after it starts instead.
      first = songs.front();
    }
    started = controller->PlayFile(active, first.c_str(), setup);
    // From here on path is the song that really started, so the log does not name a chosen song
    // that was skipped.
    if (started) path = first;
  } else if (active == kPlaybackAlbumList) {
    // The album already has a playlist of its own, so nothing is filled. An active list of any
    // further kind falls past this branch, and started stays 0.
    started = controller->PlayFile(active, path.c_str(), setup);
  }
  PlaybackLog(started ? "plays " + path : "could not play " + path);
  // Sent after a failed start as well, so the displays are brought up to date either way. Being
  // posted, it is handled only after this call has returned.
  PostMessage(kRefreshSetupMessage, 0, static_cast<LPARAM>(setup));
  return started;
}

// The slideshow is dealt with before the controller is asked for, so it ends even when there is no
// music to stop.
void CKestruneDlg::StopSetup(int setup) {
  // Stop ends a running slideshow as well as the music under it.
  if (GetRunningSlideshow()) ToggleSlideshow(false, false, true, false);
  CTessoMain* controller = CTessoMain::GetInstance();
  // Whether Ctrl is held goes to the controller as the second argument. A negative answer means
  // nothing was stopped, so neither the log line nor the refresh follows.
  if (!controller || controller->StopSetup(setup, ControlHeld()) < 0) return;
  PlaybackLog("the setups stopped");
  PostMessage(kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
}

// Empties one deck and has its displays redrawn. A missing player, a setup other than 0 or 1, or a
// deck that is busy gives 0 and leaves everything as it was.
int CKestruneDlg::InitSetup(int setup) {
  CTessoMain* controller = CTessoMain::GetInstance();
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  if (!player || (setup != 0 && setup != 1) || player->IsDeckBusy(setup)) return 0;
  IPlaybackServices* playback = GetPlaybackServices();
  IPlayEngine* engine = playback ? playback->GetPlayEngine() : nullptr;
  // Only an engine that exists and cannot get its output refuses; having no engine at all is no
  // obstacle.
  if (engine && !engine->EnsureOutput()) return 0;
  // The table starts over from an empty song, not from its old one's start.
  player->ReleaseDeck(setup);
  // The picture surfaces are repainted after the release, when the deck no longer holds its old
  // song. FALSE leaves the background unerased.
  if (const HWND monitor = GetVideoMonitor()) ::InvalidateRect(monitor, nullptr, FALSE);
  if (IFullscreenView* view = IsFullscreen() ? GetFullscreenView() : nullptr)
    if (const HWND screen = view->GetSafeHwnd()) ::InvalidateRect(screen, nullptr, FALSE);
  PostMessage(kRefreshSetupMessage, 0, static_cast<LPARAM>(setup));
  PostMessage(mainmsg::kSetupChanged, 0, static_cast<LPARAM>(setup));
  return 1;
}

// Plays the explorer's caret row on setup 0. The guard lives to the end of the call, so selection
// changes set off by the start itself cannot begin a second play.
int CKestruneDlg::OnExplorerSelectionPlay() {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!guard.Entered() || !controller || !controller->GetPlaylistPlayer()) return 0;
  CRV_RVTLCBaseListbox* list = GetListbox(kPlaybackExplorerList);
  CFileInfo* record = list ? RecordOf(list->GetCaretItem()) : nullptr;
  if (!IsPlayable(record)) return 0;
  // The path is copied here because the record belongs to a list row that later steps may replace.
  const std::string path = record->GetPath();
  // The controller may decline the item, and then nothing is moved or played. This has to precede
  // the changes below, which would otherwise disturb the setups for nothing.
  if (!controller->TakePlayedItem(path, false)) return 0;
  if (!controller->AreSetupsEmpty()) controller->RelocateAllSetups();
  // PlaySetup asks for the active list to find its caret row; without this line it could play from
  // whichever list was active before.
  controller->SetActiveListId(kPlaybackExplorerList);
  // Before playing: the start may refill the list the record belongs to.
  SyncFolderListOfFile(path, kPlaybackExplorerList);
  return PlaySetup(0, 0, 1);
}

// Starts the album's caret entry by its kind: a picture opens, a video plays through the
// explorer's list, and everything else goes to the album's own playlist, a song bringing the
// photos with it.
int CKestruneDlg::PlayPlaylistEntryOnListAction() {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::GetInstance();
  CRV_RVTLCBaseListbox* list = GetListbox(kPlaybackAlbumList);
  CFileInfo* record = list ? RecordOf(list->GetCaretItem()) : nullptr;
  if (!guard.Entered() || !controller || !record) return 0;
  if (record->GetMediaClass() == MediaClassPicture) {
    // The photo chosen stays on show: a running slideshow would replace it.
    if (IControllerSlideshowPlayer* slideshow = GetRunningSlideshow()) slideshow->Stop();
    return OpenSelectedItem(kPlaybackAlbumList, 1);
  }
  if (record->GetMediaClass() == MediaClassVideo) {
    // A video needs somewhere to show; it plays on its own, not as the
    // album's next title.
    if (!ShowVideoMonitor(1)) return 0;
    // Stopped only once the monitor is there, so a video that cannot be shown leaves the slideshow
    // running.
    if (IControllerSlideshowPlayer* slideshow = GetRunningSlideshow()) slideshow->Stop();
    // The player is moved off the album first, so that the end of the video does not lead on to
    // the album's next title.
    controller->SetPlayerList(kPlaybackExplorerList);
    return PlayVideoItem(list->GetCaretItem());
  }
  controller->SetActiveListId(kPlaybackAlbumList);
  const std::string path = record->GetPath();
  // The media class goes along with the path, so the controller is told what kind of entry it
  // starts.
  const int played = controller->PlayListEntry(kPlaybackAlbumList, path.c_str(), static_cast<int>(record->GetMediaClass()));
  PlaybackLog((played ? "the album plays " : "the album could not play ") + path);
  // A song of the album plays under the album's photos. Only the album's
  // own slides are shown, and an album of songs alone shows none and says
  // nothing; an album loaded in its place starts nothing either.
  if (played && record->GetMediaClass() == MediaClassAudio && !GetRunningSlideshow())
    ToggleSlideshow(false, false, false, false);
  return played;
}

// Prepares the caret entry rather than starting it outright: a picture or video is put into slot 2
// of the album, a song is cued on a setup. An empty album or a folder gives 0.
int CKestruneDlg::PlaySelectedPlaylistEntry() {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::GetInstance();
  ISetupPlaylist* album = controller ? controller->GetSetupPlaylist(kPlaybackAlbumList) : nullptr;
  CRV_RVTLCBaseListbox* list = GetListbox(kPlaybackAlbumList);
  CFileInfo* record = list ? RecordOf(list->GetCaretItem()) : nullptr;
  if (!guard.Entered() || !album || album->GetEntryTotal() == 0 || !record || record->IsFolder()) return 0;
  const UINT mediaClass = record->GetMediaClass();
  int taken = 0;
  if (mediaClass == MediaClassPicture || mediaClass == MediaClassVideo) {
    // The item is opened only when there is a window to see it in, either the main one or the full
    // screen.
    if (IsWindowVisible() || IsFullscreen()) OpenSelectedItem(kPlaybackAlbumList, 0);
    const int index = album->AddPathEntry(record->GetPath());
    // A negative index means the entry was not added, and the slot then keeps what it had.
    if (index >= 0) album->SetSlotEntry(2, index);
    taken = 1;
  } else if (mediaClass == MediaClassAudio) {
    const int setup = controller->CueListEntry(kPlaybackAlbumList, record->GetPath());
    // CueListEntry answers with the setup number, where 0 is a valid setup, so success is tested
    // with >= 0 and returned to the caller as plain 1 or 0.
    if (setup >= 0) PlaybackLog("setup " + std::to_string(setup) + " waits with " + record->GetPath());
    taken = setup >= 0 ? 1 : 0;
  }
  ShowCurrentItemInfo();
  return taken;
}

// Plays or opens the first selected database row that has a record. The many refusals come before
// anything is remembered or moved, so looking through the tree does not disturb decks that are
// loading or an album in use.
int CKestruneDlg::OnDatabaseSelectionPlay() {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::GetInstance();
  IPlaybackServices* playback = GetPlaybackServices();
  IPlayEngine* engine = playback ? playback->GetPlayEngine() : nullptr;
  // An engine that reports itself offline refuses the action; a missing engine does not.
  if (!guard.Entered() || !controller || (engine && engine->IsOffline())) return 0;
  // Set before the row is examined, so the database becomes the active list even if the row turns
  // out to be unplayable.
  controller->SetActiveListId(kDatabaseList);
  CRV_RVTLCBaseListbox* list = GetListbox(kDatabaseList);
  // Selected rows without a file record are skipped: with two such rows and then a song selected,
  // the song is taken. When the selection runs out, item is null and so is its record.
  CRV_RVTLCViewItem* item = list ? list->GetFirstSelectedItem() : nullptr;
  while (item && !RecordOf(item)) item = list->GetNextSelectedItem(item);
  CFileInfo* record = RecordOf(item);
  if (!record || record->IsFolder()) return 0;
  // Pictures leave here, before the checks on player and decks, so they open even while a deck is
  // loading.
  if (record->GetMediaClass() == MediaClassPicture) return OpenDatabasePicture(item);
  IControllerPlaylistPlayer* player = controller->GetPlaylistPlayer();
  if (!player || !IsPlayable(record) || (engine && !engine->EnsureOutput())) return 0;
  // A deck that is still loading is left to finish; a second load on top of it is refused.
  if (player->IsDeckBusy(0) || player->IsDeckBusy(1)) return 0;
  // A look through the database does not cut into the album's music.
  if (!controller->AreSetupsEmpty() && controller->GetPlayerList() == kPlaybackAlbumList) return 0;
  const std::string path = record->GetPath();
  // Remembered only after the checks above have passed, so that a refused row is not taken for the
  // one chosen. SelectPlayingDatabaseFolder later compares the playing song with it.
  if (!controller->TakePlayedItem(path, true)) return 0;
  if (!controller->AreSetupsEmpty()) controller->RelocateAllSetups();
  // The setup plays the list's current row: the one taken here.
  if (list->GetCaretItem() != item) list->SetCaret(item);
  return PlaySetup(0, 0, 1);
}

// Opens what is selected in the tree: a picture directly, any other selection as a filter whose
// files the explorer lists. Returns 0 without a tree, without a filter, or when the explorer could
// not show it.
int CKestruneDlg::OnDatabaseTreeOpen() {
  auto* tree = dynamic_cast<CDBTreeListbox*>(GetListbox(kDatabaseList));
  // A picture is no node to browse: it opens within its sequence.
  if (CRV_RVTLCViewItem* file = tree ? tree->GetFirstSelectedFile() : nullptr;
      file && tree->GetFirstSelectedItem() == file) {
    // The picture must also be the first selected item. If a node comes first in the selection,
    // the node is opened as a filter instead.
    const CFileInfo* record = RecordOf(file);
    if (record && record->GetMediaClass() == MediaClassPicture) return OpenDatabasePicture(file);
  }
  CDatabaseFilter* filter = tree ? tree->GetSelectionFilter() : nullptr;
  // Nothing has been acquired yet on this path, so there is nothing to release.
  if (!filter) return 0;
  MainWindowCounters& counters = MainWindowCounters::Instance();
  switch (tree->GetTreeKind()) {
    case kTreeArtist:
      ++counters.tabArtists;
      break;
    case kTreeAlbum:
      ++counters.tabPlaylists;
      break;
    case kTreeYear:
      ++counters.tabYears;
      break;
    case kTreeGenre:
      ++counters.tabGenres;
      break;
    default:
      // The combined trees count no kind of their own.
      break;
  }
  // The node is a place of the database: the explorer lists its files.
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(kPlaybackExplorerList));
  // The explorer is activated only if it does not exist yet as an explorer list; an existing one
  // is used as it is.
  if (!explorer) explorer = dynamic_cast<CExplorerListBox*>(ActivateList(kPlaybackExplorerList, 0, false));
  const bool shown = explorer && explorer->ShowDatabaseFilter(filter, TRUE);
  // Gives back the reference held since GetSelectionFilter, whether or not the list was shown. A
  // return added between the two has to release it as well.
  filter->Release();
  return shown ? 1 : 0;
}

namespace {

// The file of the deck that holds a song (else deck 0) while the player
// plays from `listId`; empty otherwise. A deck that loads now has no
// settled file yet; the load's own refresh comes back later.
std::string SettledPlayingFile(CTessoMain* controller, int listId, int& setup) {
  // setup is written only when the player plays from listId, so callers give it a starting value.
  // An empty result stands for no player, another list or a deck still loading.
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  if (!player || player->GetPlayerList() != listId) return std::string();
  // FindLoadedSong is negative when no deck holds a song, and the clamp makes that deck 0.
  setup = std::max(controller->FindLoadedSong(), 0);
  return player->IsDeckBusy(setup) ? std::string() : player->GetDeckLoadedFile(setup);
}

}  // namespace

// Follows the player by selecting the started file's row in the explorer. listId tells where the
// song came from: only the explorer and the database are followed, and an explorer song only while
// the user is not selecting. Returns 1 when a row was selected.
int CKestruneDlg::ShowStartedEntry(int listId, const char* path) {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  CRV_RVTLCBaseListbox* list = GetListbox(kPlaybackExplorerList);
  if (!guard.Entered() || !controller || !list || !path || !*path) return 0;
  if (listId == kPlaybackExplorerList) {
    // A selection the user is making, or the pictures a slideshow walks
    // through, are not taken over by the music.
    if (ControlHeld() || ::GetKeyState(VK_SHIFT) < 0 || GetRunningSlideshow()) return 0;
  } else if (listId != kDatabaseList) {
    return 0;
  }
  for (CRV_RVTLCViewItem* item : CGroupedSortBase::ListedRows(*list)) {
    const CFileInfo* record = RecordOf(item);
    // The paths must match byte for byte, including upper and lower case. The search ends at the
    // first match.
    if (!record || !record->GetPath() || std::strcmp(record->GetPath(), path) != 0) continue;
    // The row already followed stays as the user left the selection; the
    // new one is remembered first, so that a list action on it goes on
    // playing.
    if (listId == kPlaybackExplorerList &&
        (path == controller->GetPlayedRow() || !controller->TakePlayedItem(path, false)))
      return 0;
    // The guard is still held here, so a list action set off by this selection returns at once
    // instead of playing the song again.
    list->SelectItem(item, true, false);
    list->EnsureItemVisible(item);
    return 1;
  }
  return 0;
}

// Shows in the tree the database song the player has moved on to. It goes from the deck's file to
// the playlist entry, and from the entry to the folder stored with it, and gives up with 0 where a
// step does not match.
int CKestruneDlg::SelectPlayingDatabaseFolder() {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  int setup = 0;
  if (!guard.Entered()) return 0;
  // A path that is not empty also proves that the controller exists, which is why it is used below
  // without a check of its own.
  const std::string path = SettledPlayingFile(controller, kDatabaseList, setup);
  if (path.empty()) return 0;
  // The explorer's playlist is the right one although the song came from the database: PlaySetup
  // puts database songs there.
  ISetupPlaylist* playlist = controller->GetSetupPlaylist(kPlaybackExplorerList);
  auto* tree = dynamic_cast<CDBTreeListbox*>(GetListbox(kDatabaseList));
  if (path.empty() || !playlist || !tree) return 0;
  const int index = playlist->GetSlotEntry(setup);
  CFileInfo entry;
  // The slot and the deck are read separately, so the entry must name the very file the deck
  // holds. If the two differ, the folder stored with the entry would belong to another song.
  if (index < 0 || !playlist->CopyEntryRecord(index, entry) || !entry.GetPath() || path != entry.GetPath()) return 0;
  // The song the user chose stays selected as chosen; only a song the
  // player went on to shows where it stands.
  if (path == controller->GetPlayedItem() || !controller->TakePlayedItem(path, true)) return 0;
  // This is the folder path PlaySetup stored when it filled the list. An entry without one passes
  // null, leaving the tree only the record to search by.
  const std::string location = playlist->GetEntryLocation(index);
  return tree->LocateEntry(&entry, location.empty() ? nullptr : location.c_str()) ? 1 : 0;
}

// Packs a MIDI control change with the status in the lowest byte, then controller, then value:
// 0xB0, 16 and 63 make 0x3F10B0. The value 63 is about the middle of the range 0 to 127.
void CKestruneDlg::SendControllerReset() {
  if (CTessoMain* controller = CTessoMain::GetInstance())
    controller->RouteMidiEvent(CTessoMain::kFirstSongType + 1, 0xB0u | (16u << 8) | (63u << 16), -1);
}

// One key for both directions: if a setup holds anything it stops, even when paused, otherwise
// Play takes the caret row or shows its message.
void CKestruneDlg::StartStopSelected() {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (controller && !controller->AreSetupsEmpty()) {
    StopSetup(std::max(GetPlayingSetup(), 0));
    return;
  }
  Play();
}

// ---- the setups' displays and controls ------------------------------------------

namespace {

constexpr UINT kTimeToggleCommand = 2568;
constexpr UINT kCrossfadeCommand = 6265, kCrossfaderOptionsCommand = 2798;
constexpr UINT kAutoDjItem = 35176;
constexpr int kMasterLevelSlider = 2765, kCrossfaderSlider = 6234, kPositionFader = 2784;
constexpr int kPlaybackFaderReleased = 4;

// Null when there is no controller or it has no player, so the display code below can ask at any
// time and must check the answer.
IControllerPlaylistPlayer* Player() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? controller->GetPlaylistPlayer() : nullptr;
}

IMasterSound* MasterSound() {
  IPlaybackServices* playback = GetPlaybackServices();
  return playback ? playback->GetMasterSound() : nullptr;
}

}  // namespace

// The text is kept in the window as well as sent to the transport bar, so it is stored even when
// no bar exists. Null is stored as an empty text.
void CKestruneDlg::SetTotalTimeText(int setup, const char* text) {
  if (setup != 0 && setup != 1) return;
  m_totalTimes[setup] = text ? text : "";
  if (ITransportBar* bar = FindTransportBar()) bar->SetLengthText(setup, m_totalTimes[setup].c_str());
}

void CKestruneDlg::SetValueText(int setup, const char* text) {
  if (setup != 0 && setup != 1) return;
  m_valueTexts[setup] = text ? text : "";
  if (ITransportBar* bar = FindTransportBar()) bar->SetBitrateText(setup, m_valueTexts[setup].c_str());
}

namespace {

// Folders, pictures and the other kinds that are not played have nothing
// for a setup's displays.
bool IsShownOnSetupDisplay(const CFileInfo& record) {
  switch (record.GetType()) {
    case 0: case 1: case 7: case 8: case 10: case 11: case 12: case 13: case 14: case 15: case 25: case 27: case 39:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Fills a setup's title, time and value from one record. Nothing changes for a null record, an
// empty path or a setup other than 0 and 1.
void CKestruneDlg::ShowFileInfo(const CFileInfo* record, int setup) {
  if (!record || !*record->GetPath() || (setup != 0 && setup != 1)) return;
  // Both the flag and a non-empty title are needed; otherwise the display name is shown, so the
  // title line is not left blank by an empty tag.
  const bool titled = (record->GetTagFlags() & CContentInfo::HasTitle) && !record->GetTitle().IsEmpty();
  SetDisplayText(setup, titled ? record->GetTitle().GetString() : record->GetDisplayName());
  // A negative length is raised to 0 before the cast, because WPARAM is unsigned and -1 would turn
  // into an enormous time.
  ShowSetupTime(static_cast<WPARAM>(std::max<INT64>(record->GetLengthSamples(), 0)), setup);
  // The program's records carry no value of their own to show.
  SetValueText(setup, "----");
}

// Replaces the remembered record of a setup with freshly edited tags and redraws. The caller must
// pass the record of the song that setup holds, since its path is overwritten with the deck's. An
// empty deck ignores the call.
void CKestruneDlg::TakeSongTags(int setup, const CFileInfo& record) {
  if (setup != 0 && setup != 1) return;
  IControllerPlaylistPlayer* player = Player();
  const std::string file = player ? player->GetDeckFile(setup) : std::string();
  if (file.empty()) return;
  auto song = std::make_unique<CFileInfo>(record);
  // The record may name the file in another spelling; the displays know
  // their song by the setup's.
  song->SetPath(file.c_str());
  // Copied before the move below, after which song is null and could not supply the title for the
  // log.
  const CString title = song->GetTitle();
  m_songRecords[setup] = std::move(song);
  RefreshSetupDisplays(setup, 0);
  PlaybackLog("setup " + std::to_string(setup) + " shows the new tags of " + file + ": \"" + title.GetString() + "\"");
}

// Brings one setup's displays, fader and buttons in line with its deck. A loaded deck shows its
// song; an empty one shows the caret row if bit 0 of flags is set, else the entry a waiting album
// setup would play, else blanks.
void CKestruneDlg::RefreshSetupDisplays(int setup, DWORD flags) {
  // -1 asks for the playing setup, and if none plays nothing is refreshed. A number above 1 falls
  // back to 0, so the arrays indexed below see only 0 or 1.
  if (setup == -1) setup = GetPlayingSetup();
  if (setup < 0) return;
  if (setup > 1) setup = 0;
  IControllerPlaylistPlayer* player = Player();
  const std::string file = player ? player->GetDeckFile(setup) : std::string();
  if (file.empty()) {
    // Forgetting the record with the song means that loading the same file later reads its tags
    // anew.
    m_songRecords[setup].reset();
    CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
    CFileInfo* record = nullptr;
    // Declared outside the branches because record may point to it until ShowFileInfo has run.
    CFileInfo entry;
    if (flags & 1) {
      CRV_RVTLCBaseListbox* list = controller ? GetListbox(controller->GetActiveListId()) : nullptr;
      record = list ? RecordOf(list->GetCaretItem()) : nullptr;
    } else if (controller && controller->GetPlayerList() == kPlaybackAlbumList) {
      // An album setup that waits shows the entry it is to play.
      ISetupPlaylist* album = controller->GetSetupPlaylist(kPlaybackAlbumList);
      if (album && album->CopyEntryRecord(album->GetSlotEntry(setup), entry)) record = &entry;
    }
    if (record && IsShownOnSetupDisplay(*record)) {
      ShowFileInfo(record, setup);
    } else {
      SetDisplayText(setup, "");
      ShowSetupTime(0, setup);
      SetValueText(setup, "----");
    }
  } else {
    // A song's tags are read once, not at every refresh.
    std::unique_ptr<CFileInfo>& song = m_songRecords[setup];
    // The remembered record is good as long as it names the deck's file; a different song replaces
    // it.
    if (!song || song->GetPath() != file) {
      song = std::make_unique<CFileInfo>();
      CTavikQZ* files = GetTavikQZ();
      // When the tags cannot be read, the record still gets the path. ShowFileInfo then has a name
      // to show, and the comparison above matches next time, so the failed read is not repeated at
      // each refresh.
      if (!files || !files->ReadFileInfoFromDisk(CTessoPath(file.c_str()), song.get(), FALSE, nullptr, nullptr))
        song->SetPath(file.c_str());
    }
    ShowFileInfo(song.get(), setup);
    // A playing song's time follows the length-or-remaining choice.
    ShowSetupTime(0, setup);
  }
  IControllerPlaylistPlayer::TDeckTimes times;
  // A length of 0 counts as unknown, which also keeps the division below from dividing by zero.
  const bool known = player && player->GetDeckTimes(setup, times) && times.lengthMs > 0;
  // While the user drags the fader, its position and the elapsed time are left alone; a refresh
  // would pull the fader out of the hand.
  if (!m_faderDragging) {
    // The fader runs in thousandths of the song: 30000 ms of 120000 ms gives 250. Multiplying
    // before dividing keeps the fraction that integer division would lose.
    const int position = known ? static_cast<int>(times.positionMs * 1000 / times.lengthMs) : 0;
    SetPositionValue(setup, position, true);
    SetElapsedTimeText(setup, setuptime::FormatMinutesSeconds(known ? times.positionMs / 1000 : 0).c_str(), false);
  }
  if (ITransportBar* bar = FindTransportBar()) bar->SetSongInfoText(setup, GetDisplayText(setup).c_str());
  UpdatePlayButtons(setup);
  ShowCurrentItemInfo();
}

void CKestruneDlg::SetPlayButtonState(int setup, int state) {
  UpdateSlideshowButton();
  if (ITransportBar* bar = FindTransportBar()) bar->SetPlayChecked(setup, state);
}

// Setting this button also tells the engine listeners, so each UpdatePlayButtons call reaches
// them, even if the state is the same as before.
void CKestruneDlg::SetPauseButtonState(int setup, int state) {
  NotifyEngineListeners(setup, state);
  if (ITransportBar* bar = FindTransportBar()) bar->SetPauseChecked(setup, state);
}

// The listeners hear of the playing setup, whichever setup's button changed.
void CKestruneDlg::NotifyEngineListeners(int /*setup*/, int /*state*/) {
  if (m_engineListeners.IsEmpty()) return;
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  const int playing = GetPlayingSetup();
  const int content = player && playing >= 0 && player->IsDeckActive(playing) ? 1 : 0;
  // A negative answer from FindLoadedSong means no deck holds a song; having no controller counts
  // the same.
  const bool bothEmpty = !controller || controller->FindLoadedSong() < 0;
  const int listId = player ? player->GetPlayerList() : -1;
  // The values are gathered before the loop, so all listeners are told the same state even if one
  // of them changes the player.
  m_engineListeners.ForEachLocked([&](IEngineListener* listener) {
    listener->OnEngineState(playing, 0, content, bothEmpty, listId);
  });
}

void CKestruneDlg::UpdatePlayButtons(int setup) {
  if (setup != 0 && setup != 1) return;
  IControllerPlaylistPlayer* player = Player();
  const int transport = player ? player->GetDeckTransport(setup) : 0;
  // Transport 0 lights neither button, 1 lights play alone, and 2 lights play and pause together,
  // since a paused song is still under way.
  SetPlayButtonState(setup, transport != 0 ? 1 : 0);
  SetPauseButtonState(setup, transport == 2 ? 1 : 0);
}

// Shows either the length or the remaining time, as m_timeDisplayFlag chooses. The deck's own
// times are passed when known; samplePosition goes along for the case that they are not.
void CKestruneDlg::ShowSetupTime(WPARAM samplePosition, int setup) {
  if (setup != 0 && setup != 1) return;
  IControllerPlaylistPlayer* player = Player();
  IControllerPlaylistPlayer::TDeckTimes times;
  const bool known = player && player->GetDeckTimes(setup, times);
  const UINT64 seconds = setuptime::DisplaySeconds(m_timeDisplayFlag, known ? &times : nullptr, samplePosition);
  SetTotalTimeText(setup, setuptime::FormatMinutesSeconds(seconds).c_str());
}

// Swaps length and remaining time. A flag with any other value stays unchanged, though the message
// is still posted.
void CKestruneDlg::ToggleTimeDisplay() {
  if (m_timeDisplayFlag == setuptime::kShowLength)
    m_timeDisplayFlag = setuptime::kShowRemaining;
  else if (m_timeDisplayFlag == setuptime::kShowRemaining)
    m_timeDisplayFlag = setuptime::kShowLength;
  PostMessage(mainmsg::kTimeDisplay, 0, static_cast<LPARAM>(GetPlayingSetup()));
}

// Handles the sliders that belong to the setups and returns true for them even when player, sound
// or controller is absent. False means the slider is not one of these.
bool CKestruneDlg::RouteSetupSlider(UINT code, long position, int controlId) {
  switch (controlId) {
    case kMasterLevelSlider:
      if (IMasterSound* sound = MasterSound())
        sound->SetMonitorVolume(CMasterEqualiser::VolumeOfFader(position));
      return true;
    case kCrossfaderSlider:
      if (CTessoMain* controller = CTessoMain::GetInstance()) {
        // The controller gets the position as it came, while the MIDI message gets it limited to 0
        // to 127, the range of a MIDI data byte. Position 63 gives 0x3F10B0 and position 200 is
        // sent as 127.
        controller->SetCrossfader(static_cast<int>(position));
        controller->RouteMidiEvent(CTessoMain::kFirstSongType,
                                   (static_cast<DWORD>(std::clamp(position, 0L, 127L)) << 16) | 0x10B0u, -1);
      }
      return true;
    case kPositionFader: {
      IControllerPlaylistPlayer* player = Player();
      const int setup = GetPlayingSetup();
      IControllerPlaylistPlayer::TDeckTimes times;
      const bool known = player && setup >= 0 && player->GetDeckTimes(setup, times);
      // The range of 1000 is the scale in which RefreshSetupDisplays sets the fader; the two have
      // to change together.
      const setuptime::TFaderStep step =
          setuptime::StepPositionFader(static_cast<int>(code), position, 1000, known ? &times : nullptr);
      if (step.kind == setuptime::TFaderStep::kSeek) {
        // The drag is over with the seek, so later refreshes may move the fader again.
        m_faderDragging = false;
        player->SeekDeck(setup, step.fraction);
      } else if (step.kind == setuptime::TFaderStep::kShowLeft) {
        // From now on RefreshSetupDisplays leaves the fader and this text alone until the drag
        // ends.
        m_faderDragging = true;
        SetElapsedTimeText(setup, step.text.c_str(), true);
      }
      // The release ends the drag even when no seek came of it, for instance with unknown times.
      // Otherwise the position display would stay frozen.
      if (static_cast<int>(code) == kPlaybackFaderReleased) m_faderDragging = false;
      return true;
    }
    default:
      return false;
  }
}

// Serves two buttons: one offers the crossfade lengths with the current one checked, the other the
// crossfader's options. The choice is applied here, without going through the command table.
void CKestruneDlg::ShowCrossfadeMenu(UINT buttonId) {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller || !GetSafeHwnd()) return;
  const UINT checked = setuptime::CrossfadeItemOf(controller->GetCrossfadeLength());
  CRV_Menu menu;
  if (buttonId == kCrossfadeCommand)
    m_designerHooks.GetMenus().BuildCrossfadeMenu(menu, checked);
  else
    m_designerHooks.GetMenus().BuildCrossfaderMenu(menu);
  // Without the program's menu resources the same items are made here.
  if (!menu.GetSafeHmenu() || menu.GetMenuItemCount() == 0) {
    if (!menu.GetSafeHmenu() && !menu.CreatePopupMenu()) return;
    if (buttonId == kCrossfadeCommand) {
      for (const setuptime::TCrossfadeItem& item : setuptime::kCrossfadeItems)
        menu.AppendMenu(MF_STRING | (item.id == checked ? MF_CHECKED : 0), item.id, item.text);
    } else {
      // Grayed, so this entry is visible but cannot be chosen.
      menu.AppendMenu(MF_STRING | MF_GRAYED, kAutoDjItem, "Auto DJ mode");
    }
  }
  RECT at{};
  // The menu opens at the lower left corner of the button, or of the whole window when the button
  // is not there.
  CWnd* button = GetDlgItem(static_cast<int>(buttonId));
  if (button && button->GetSafeHwnd())
    ::GetWindowRect(button->GetSafeHwnd(), &at);
  else
    ::GetWindowRect(GetSafeHwnd(), &at);
  // With TPM_RETURNCMD the chosen id comes back as the return value, and 0 means that nothing was
  // chosen. No command message is sent, which is why the loop below has to apply the length.
  const UINT chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, at.left, at.bottom, this));
  for (const setuptime::TCrossfadeItem& item : setuptime::kCrossfadeItems)
    if (item.id == chosen) controller->SetCrossfadeLength(item.milliseconds);
}

void CKestruneDlg::ResetMidiControllers() {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller) return;
  // Each row is one control change: the setup it is for, the MIDI channel counted from 0, the
  // controller number and its value. The first row becomes 0xB8, 3, 63, packed as 0x3F03B8.
  struct Change {
    int setup;
    DWORD channel, number, value;
  } const changes[] = {{0, 8, 3, 63}, {1, 8, 3, 63}, {1, 0, 16, 63}, {0, 8, 13, 0}, {1, 8, 13, 0}, {0, 8, 11, 63}};
  for (const Change& change : changes)
    controller->RouteMidiEvent(CTessoMain::kFirstSongType + change.setup,
                               0xB0u | change.channel | (change.number << 8) | (change.value << 16), -1);
}

// The dialog object alone does not count as shown; its window must exist too.
bool CKestruneDlg::IsEqualizerShown() const { return m_equalizer && m_equalizer->GetSafeHwnd(); }

// Closes the equaliser if the dialog object exists and opens it otherwise, keeping the transport
// bar's button in step.
void CKestruneDlg::ToggleEqualizer() {
  if (m_equalizer) {
    // The window goes before the object that handles its messages is deleted.
    if (m_equalizer->GetSafeHwnd()) m_equalizer->DestroyWindow();
    m_equalizer.reset();
    PlaybackLog("the equaliser closed");
    if (ITransportBar* bar = FindTransportBar()) bar->SetEqualizerChecked(FALSE);
    return;
  }
  auto dialog = std::make_unique<CMasterEQDlg>(MasterSound(), this);
  // The dialog becomes the member only after its window exists. On failure the local pointer
  // deletes it, m_equalizer stays empty, and the next toggle tries afresh.
  if (!dialog->CreateModeless(this)) {
    PlaybackLog("the equaliser could not be opened");
    return;
  }
  dialog->ShowWindow(SW_SHOW);
  m_equalizer = std::move(dialog);
  PlaybackLog("the equaliser opened");
  if (ITransportBar* bar = FindTransportBar()) bar->SetEqualizerChecked(TRUE);
}

void CKestruneDlg::RegisterSetupDisplayCommands() {
  m_commands.Add(kTimeToggleCommand, [this](UINT) { ToggleTimeDisplay(); });
  m_commands.Add(kCrossfadeCommand, [this](UINT id) { ShowCrossfadeMenu(id); });
  m_commands.Add(kCrossfaderOptionsCommand, [this](UINT id) { ShowCrossfadeMenu(id); });
  m_commands.Add(CMasterEQDlg::kToggleCommand, [this](UINT) { ToggleEqualizer(); });
  // The lengths are registered as commands too, so they work when sent from outside
  // ShowCrossfadeMenu. The milliseconds are captured by value, because the handler outlives the
  // loop's reference.
  for (const setuptime::TCrossfadeItem& item : setuptime::kCrossfadeItems)
    m_commands.Add(item.id, [ms = item.milliseconds](UINT) {
      if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetCrossfadeLength(ms);
    });
}

// The kind is judged from the file extension alone, without opening the file. A null path or any
// kind but video gives 0.
int CKestruneDlg::PlayVideoFile(const char* path, BOOL showMonitor) {
  if (!path || GetMediaClassOfType(GetFileTypeOfExtension(path)) != MediaClassVideo) return 0;
  // Started while the window is hidden (a tutorial link, the first start),
  // the video would otherwise play where nobody sees it.
  if (showMonitor && !IsWindowVisible() && !IsFullscreen()) ShowVideoMonitor(1);
  return PlayVideoPath(path);
}

// Plays a row's video after checking that the row has a record, is no folder and is a video;
// anything else gives 0.
int CKestruneDlg::PlayVideoItem(CRV_RVTLCViewItem* item, int listId) {
  const CFileInfo* record = RecordOf(item);
  if (!record || record->IsFolder() || record->GetMediaClass() != MediaClassVideo || !record->GetPath()) return 0;
  return PlayVideoPath(record->GetPath(), listId);
}

// The common end of PlayVideoFile and PlayVideoItem. The video goes to setup 0, and the caller
// must pass a path that is not null.
int CKestruneDlg::PlayVideoPath(const char* path, int listId) {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  // A list without a playlist of its own plays through the explorer's.
  if (controller && !controller->GetSetupPlaylist(listId)) listId = kPlaybackExplorerList;
  const int started = controller ? controller->PlayFile(listId, path, 0) : 0;
  PlaybackLog(started ? std::string("plays the video ") + path : std::string("could not play the video ") + path);
  // Refreshes setup 0, the one just started; a failed start leaves the displays as they were.
  if (started) PostMessage(kRefreshSetupMessage, 0, 0);
  return started;
}
