// The lists' songs and videos through the playlist player: the transport
// commands and keys, and the list actions of the explorer, the album list
// and the database tree.

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kPlayCommand = 6186, kStopCommand = 6185, kPauseCommand = 2503;
constexpr UINT kInitSetup0Command = 32843, kInitSetup1Command = 32854;
// The setup buttons of either side make theirs the player's current setup.
constexpr UINT kFirstSetup0Button = 2534, kLastSetup0Button = 2537, kFirstSetup1Button = 2634,
               kLastSetup1Button = 2637;
constexpr UINT kRewindPlaying = 6184, kForwardPlaying = 6187, kRewindSetup1 = 6188, kForwardSetup1 = 6191;
constexpr UINT kPreviousTitleCommand = 6559, kNextTitleCommand = 6560;
constexpr UINT kOpenPlaylistsCommand = 34022;
constexpr WORD kHeldDown = 0x9002, kLetGo = 0x9003;
constexpr UINT kSelectMediaText = 62888;
constexpr int kExplorerList = CTessoMain::kExplorerList, kAlbumList = CTessoMain::kAlbumList,
              kDatabaseList = CTessoMain::kDatabaseList;

// While one list action plays, a second (from the player's own listeners
// or a nested message loop) returns at once.
std::atomic<bool> g_selectionPlaying{false};

class CSelectionGuard {
 public:
  CSelectionGuard() : m_entered(!g_selectionPlaying.exchange(true)) {}
  ~CSelectionGuard() {
    if (m_entered) g_selectionPlaying = false;
  }
  CSelectionGuard(const CSelectionGuard&) = delete;
  CSelectionGuard& operator=(const CSelectionGuard&) = delete;
  bool Entered() const { return m_entered; }

 private:
  bool m_entered;
};

bool ControlHeld() { return ::GetKeyState(VK_CONTROL) < 0; }

CFileInfo* RecordOf(CRV_RVTLCViewItem* item) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  return row ? row->GetFileInfo(TRUE) : nullptr;
}

bool IsPlayable(const CFileInfo* record) {
  if (!record || record->IsFolder()) return false;
  const UINT mediaClass = record->GetMediaClass();
  return mediaClass == MediaClassAudio || mediaClass == MediaClassVideo;
}

void Log(const std::string& text) { OutputDebugString(("main window: " + text + "\n").c_str()); }

}  // namespace

int CKestruneDlg::GetPlayingSetup() const {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? controller->GetPlayingSetup() : -1;
}

void CKestruneDlg::RegisterPlaybackCommands() {
  m_commands.Add(kPlayCommand, [this](UINT) { Play(); });
  m_commands.Add(kStopCommand, [this](UINT) { StopSetup(std::max(GetPlayingSetup(), 0)); });
  m_commands.Add(kPauseCommand, [](UINT) {
    CTessoMain* controller = CTessoMain::GetInstance();
    if (IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr)
      player->PauseResumeDeck(player->GetCurrentDeck());
  });
  m_commands.Add(kInitSetup0Command, [this](UINT) { InitSetup(0); });
  m_commands.Add(kInitSetup1Command, [this](UINT) { InitSetup(1); });
  m_commands.AddRange(kFirstSetup0Button, kLastSetup0Button, [this](UINT id) {
    CTessoMain* controller = CTessoMain::GetInstance();
    if (IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr)
      player->SetCurrentDeck(0);
    CheckUniButtonItem(static_cast<int>(id), FALSE, TRUE);
  });
  m_commands.AddRange(kFirstSetup1Button, kLastSetup1Button, [this](UINT id) {
    CTessoMain* controller = CTessoMain::GetInstance();
    if (IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr)
      player->SetCurrentDeck(1);
    CheckUniButtonItem(static_cast<int>(id), FALSE, TRUE);
  });
  m_commands.Add(kPreviousTitleCommand, [](UINT) {
    if (CTessoMain* controller = CTessoMain::GetInstance()) controller->PreviousTitle();
  });
  m_commands.Add(kNextTitleCommand, [](UINT) {
    if (CTessoMain* controller = CTessoMain::GetInstance()) controller->NextTitle();
  });
  m_commands.Add(kOpenPlaylistsCommand, [this](UINT) {
    if (GetListbox(kAlbumList)) PlayPlaylistEntryOnListAction();
  });
}

bool CKestruneDlg::OnWindingCommand(UINT id, UINT code) {
  const bool forward = id == kForwardPlaying || id == kForwardSetup1;
  if (!forward && id != kRewindPlaying && id != kRewindSetup1) return false;
  if (code != kHeldDown && code != kLetGo) return code != 0 && code != 1;
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller) return true;
  const int setup = id == kForwardSetup1 || id == kRewindSetup1 ? 1 : std::max(GetPlayingSetup(), 0);
  const BOOL on = code == kHeldDown ? TRUE : FALSE;
  if (forward)
    controller->SetFastForward(setup, on);
  else
    controller->SetRewind(setup, on);
  return true;
}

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

std::vector<std::string> CKestruneDlg::CollectExplorerSounds(CRV_RVTLCViewItem* focus, int& focusIndex) {
  std::vector<std::string> paths;
  focusIndex = -1;
  CRV_RVTLCBaseListbox* list = GetListbox(kExplorerList);
  if (!list) return paths;
  for (CRV_RVTLCViewItem* item = list->GetFirstChildItem(nullptr); item; item = list->GetNextSiblingItem(item)) {
    CFileInfo* record = RecordOf(item);
    if (!IsPlayable(record)) continue;
    if (item == focus) focusIndex = static_cast<int>(paths.size());
    paths.emplace_back(record->GetPath());
  }
  return paths;
}

int CKestruneDlg::Play() {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller || !controller->GetPlaylistPlayer()) return 0;
  const int setup = std::max(GetPlayingSetup(), 0);
  CRV_RVTLCBaseListbox* list = GetListbox(controller->GetActiveListId());
  CFileInfo* record = list ? RecordOf(list->GetCaretItem()) : nullptr;
  if (IsPlayable(record)) return PlaySetup(setup, 0, 1);
  if (controller->AreSetupsEmpty() && !controller->GetPlaylistPlayer()->IsDeckBusy(setup) &&
      controller->GetPlaylistPlayer()->GetDeckTransport(setup) == 0) {
    const CString text = ProgramText(kSelectMediaText, "Please select a media file for playback first.");
    PostInfoMessageBox(text.GetString(), 0, MB_OK | MB_ICONINFORMATION, this, nullptr);
    return 0;
  }
  // What the setups hold plays on.
  return controller->RouteMidiEvent(10 + setup, 0xFA, -1) >= 0 ? 1 : 0;
}

int CKestruneDlg::PlaySetup(int setup, int, int) {
  CTessoMain* controller = CTessoMain::GetInstance();
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  if (!player || (setup != 0 && setup != 1)) return 0;
  if (player->GetDeckTransport(setup) == 1) {
    StopSetup(setup);
    return 0;
  }
  const int active = controller->GetActiveListId();
  CRV_RVTLCBaseListbox* list = GetListbox(active);
  CRV_RVTLCViewItem* focus = list ? list->GetCaretItem() : nullptr;
  CFileInfo* record = RecordOf(focus);
  if (!IsPlayable(record)) return 0;
  const std::string path = record->GetPath();
  int started = 0;
  if (active == kExplorerList) {
    // The folder's sounds make the explorer playlist, so that the next
    // title is the next song of the folder.
    int index = -1;
    const std::vector<std::string> sounds = CollectExplorerSounds(focus, index);
    if (index < 0) return 0;
    controller->FillExplorerPlaylist(sounds);
    started = controller->PlayFile(kExplorerList, path.c_str(), setup);
  } else if (active == kAlbumList || active == kDatabaseList) {
    started = controller->PlayFile(active, path.c_str(), setup);
  }
  Log(started ? "plays " + path : "could not play " + path);
  PostMessage(kRefreshSetupMessage, 0, static_cast<LPARAM>(setup));
  return started;
}

void CKestruneDlg::StopSetup(int setup) {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!controller || controller->StopSetup(setup, ControlHeld()) < 0) return;
  Log("the setups stopped");
  PostMessage(kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
}

int CKestruneDlg::InitSetup(int setup) {
  CTessoMain* controller = CTessoMain::GetInstance();
  IControllerPlaylistPlayer* player = controller ? controller->GetPlaylistPlayer() : nullptr;
  if (!player || player->IsDeckBusy(setup)) return 0;
  player->StopDeck(setup, -1);
  PostMessage(kRefreshSetupMessage, 0, static_cast<LPARAM>(setup));
  return 1;
}

int CKestruneDlg::OnExplorerSelectionPlay() {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::GetInstance();
  if (!guard.Entered() || !controller || !controller->GetPlaylistPlayer()) return 0;
  CRV_RVTLCBaseListbox* list = GetListbox(kExplorerList);
  CFileInfo* record = list ? RecordOf(list->GetCaretItem()) : nullptr;
  if (!IsPlayable(record)) return 0;
  const std::string path = record->GetPath();
  // The row that plays goes on playing.
  if (path == m_playedRow && !controller->AreSetupsEmpty() && controller->GetPlayerList() == kExplorerList) return 0;
  m_playedRow = path;
  if (!controller->AreSetupsEmpty()) controller->RelocateAllSetups();
  controller->SetActiveListId(kExplorerList);
  return PlaySetup(0, 0, 1);
}

int CKestruneDlg::PlayPlaylistEntryOnListAction() {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::GetInstance();
  CRV_RVTLCBaseListbox* list = GetListbox(kAlbumList);
  CFileInfo* record = list ? RecordOf(list->GetCaretItem()) : nullptr;
  if (!guard.Entered() || !controller || !record) return 0;
  if (record->GetMediaClass() == MediaClassPicture) return OpenSelectedItem(kAlbumList, 1);
  controller->SetActiveListId(kAlbumList);
  return controller->PlayListEntry(kAlbumList, record->GetPath(), static_cast<int>(record->GetMediaClass()));
}

int CKestruneDlg::OnDatabaseSelectionPlay() {
  CSelectionGuard guard;
  CTessoMain* controller = CTessoMain::GetInstance();
  CRV_RVTLCBaseListbox* list = GetListbox(kDatabaseList);
  CFileInfo* record = list ? RecordOf(list->GetFirstSelectedItem()) : nullptr;
  if (!guard.Entered() || !controller || !record) return 0;
  controller->SetActiveListId(kDatabaseList);
  if (record->GetMediaClass() == MediaClassPicture) return OpenSelectedItem(kDatabaseList, 0);
  if (!IsPlayable(record)) return 0;
  const std::string path = record->GetPath();
  if (path == m_playedItem && !controller->AreSetupsEmpty()) return 0;
  m_playedItem = path;
  return controller->PlayFile(kDatabaseList, path.c_str(), 0);
}

void CKestruneDlg::StartStopSelected() {
  CTessoMain* controller = CTessoMain::GetInstance();
  if (controller && !controller->AreSetupsEmpty()) {
    StopSetup(std::max(GetPlayingSetup(), 0));
    return;
  }
  Play();
}
