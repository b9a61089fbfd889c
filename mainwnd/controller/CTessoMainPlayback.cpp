// The controller's transport: stopping and playing the setups, the titles
// of the played list, winding, rates and the routing of transport and note
// events to the songs.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/records/PlayerFileRecord.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "mainwnd/controller/RenderingPause.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/base/CRT.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Threads.h"
#include "platform/user/User.h"

namespace {

constexpr BYTE kStart = 0xFA, kStop = 0xFC, kSongSelect = 0xF3;
constexpr int kKeyboardSource = 1, kFirstSetupSource = 10, kLastSetupSource = 12;
constexpr int kDirectCurrentSource = 2000;
// An MPEG file (".mpg", ".mpeg") before its streams were read: they decide
// whether it plays as sound or as film.
constexpr DWORD kUnreadMpegType = 18;

bool IsNoteWithVelocity(DWORD event) {
  const DWORD status = event & 0xF0;
  return (status == 0x90 || status == 0x80) && ((event >> 16) & 0x7F) != 0;
}

}  // namespace

INT64 CTessoMain::SampleClock() const {
  IPlayEngine* engine = Engine();
  return engine ? engine->GetSampleClock() : 0;
}

void CTessoMain::RefreshMainWindowSetups() {
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd())
    window->PostMessage(kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
}

int CTessoMain::GetPlayingSetup() const { return m_player ? m_player->GetCurrentDeck() : -1; }

int CTessoMain::GetPlayerList() const { return m_player ? m_player->GetPlayerList() : -1; }

void CTessoMain::SetPlayerList(int listId) {
  if (!m_player) return;
  m_player->SetPlayerList(listId);
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd())
    window->ShowPlayerSource(listId);
}

INT64 CTessoMain::StopSetup(int setup, bool both) {
  if (!m_player || (setup != 0 && setup != 1)) return -1;
  const auto hold = HoldSetupLock();
  // One reading of the clock, so that both setups end on the same frame.
  const INT64 now = SampleClock();
  RouteMidiEvent(kFirstSetupSource + setup, kStop, now);
  if (both) m_player->StopDeck(1 - setup, now);
  return now;
}

void CTessoMain::FillExplorerPlaylist(const std::vector<std::string>& paths,
                                      const std::vector<std::string>& locations) {
  ISetupPlaylist* playlist = GetSetupPlaylist(kExplorerList);
  if (!playlist) return;
  playlist->RemoveAllEntries();
  for (size_t i = 0; i < paths.size(); ++i) {
    const int index = playlist->AddPathEntry(paths[i].c_str());
    if (index >= 0 && i < locations.size()) playlist->SetEntryLocation(index, locations[i].c_str());
  }
}

int CTessoMain::PlayFile(int listId, const char* path, int setup) {
  ISetupPlaylist* playlist = GetSetupPlaylist(listId);
  IPlayEngine* engine = Engine();
  if (!m_player || !playlist || !engine || (setup != 0 && setup != 1) || !path || !*path) return 0;
  if (engine->IsOffline() || !engine->EnsureOutput()) return 0;
  const int index = playlist->AddPathEntry(path);
  if (index < 0) return 0;
  // A song of another list gives way; the player then plays this list.
  const int playerList = listId == kDatabaseList || listId == kWebRadioExplorerList ? listId : playlist->GetListId();
  if (!AreSetupsEmpty()) RelocateAllSetups();
  SetPlayerList(playerList);
  playlist->ClearPlayedMarks();
  playlist->SetSlotEntry(setup, index);
  playlist->SetSlotEntry(1 - setup, index);
  const int started = m_player->PlayDeckEntry(setup, -1);
  RefreshMainWindowSetups();
  return started;
}

bool CTessoMain::TakePlayedItem(const std::string& path, bool database) {
  std::string& played = database ? m_playedItem : m_playedRow;
  const int list = database ? kDatabaseList : kExplorerList;
  if (path == played && !AreSetupsEmpty() && GetPlayerList() == list) return false;
  played = path;
  return true;
}

int CTessoMain::LoadAlbum(const char* path) {
  if (!path || !*path) return 0;
  // The album operations first offer to keep the changes of the album it
  // replaces, and with the album panel off show the file in the explorer.
  if (IAlbumOperations* albums = GetAlbumOperations()) {
    StopPlaybackForList(kAlbumList, true);
    if (albums->LoadAlbumPath(path) != 1) return 0;
    RefreshMainWindowSetups();
    return 1;
  }
  ISetupPlaylist* album = GetSetupPlaylist(kAlbumList);
  if (!album) return 0;
  StopPlaybackForList(kAlbumList, true);
  const int entries = album->LoadListFile(path);
  if (entries < 0) return 0;
  PrepareAlbumPlayback();
  RefreshMainWindowSetups();
  return 1;
}

void CTessoMain::PrepareAlbumPlayback() {
  ISetupPlaylist* album = GetSetupPlaylist(kAlbumList);
  if (!m_player || !album || album->GetEntryTotal() == 0) return;
  SetPlayerList(kAlbumList);
  album->SetSlotEntry(0, 0);
  m_player->LoadDeckEntry(0);
  album->SetSlotEntry(1, 1);
  if (album->GetEntryTotal() >= 2) m_player->LoadDeckEntry(1);
}

int CTessoMain::PlayListEntry(int listId, const char* path, int mediaClass) {
  constexpr int kSound = 1, kVideo = 2, kList = 4;
  if (mediaClass == kList) return LoadAlbum(path);
  if (mediaClass != kSound && mediaClass != kVideo) return 0;
  // A song already waiting on a setup of this list starts there.
  int setup = 0;
  const ISetupPlaylist* playlist = GetSetupPlaylist(listId);
  if (m_player && playlist && path && GetPlayerList() == playlist->GetListId() &&
      m_player->GetDeckLoadedFile(0) != path && m_player->GetDeckLoadedFile(1) == path)
    setup = 1;
  return PlayFile(listId, path, setup);
}

int CTessoMain::CueListEntry(int listId, const char* path) {
  ISetupPlaylist* playlist = GetSetupPlaylist(listId);
  if (!m_player || !playlist || !path || !*path) return -1;
  const int setup = !m_player->IsDeckActive(0) ? 0 : !m_player->IsDeckActive(1) ? 1 : -1;
  if (setup < 0 || m_player->IsDeckBusy(setup)) return -1;
  const int index = playlist->AddPathEntry(path);
  if (index < 0) return -1;
  SetPlayerList(playlist->GetListId());
  playlist->SetSlotEntry(setup, index);
  if (!m_player->LoadDeckEntry(setup)) return -1;
  RefreshMainWindowSetups();
  return setup;
}

void CTessoMain::RelocateAllSetups() {
  if (!m_player) return;
  const auto hold = HoldSetupLock();
  for (int setup = 0; setup < 2; ++setup) m_player->StopDeck(setup, -1);
}

void CTessoMain::StopPlaybackForList(int listId, bool same) {
  if (!m_player || AreSetupsEmpty()) return;
  const bool plays = GetPlayerList() == listId;
  if (plays != same) return;
  // Stopped setups would keep their files open; the list that comes in
  // their place may move or replace them.
  ReleaseAllSetups();
}

bool CTessoMain::IsFileInSetups(const char* path) const {
  if (!m_player || !path || !*path) return false;
  for (int setup = 0; setup < 2; ++setup)
    if (m_player->GetDeckLoadedFile(setup) == path) return true;
  return false;
}

int CTessoMain::ReleaseSetupsUsingPath(const char* path) {
  if (!m_player || !path || !*path) return 0;
  const size_t length = std::strlen(path);
  int released = 0;
  {
    const auto hold = HoldSetupLock();
    const auto starts = [path, length](const std::string& file) {
      return file.size() >= length && _strnicmp(file.c_str(), path, length) == 0;
    };
    for (int setup = 0; setup < 2; ++setup) {
      // A song's linked clips are read from their own files, which a move
      // or delete needs let go of as much as the song's.
      bool uses = starts(m_player->GetDeckLoadedFile(setup));
      if (!uses) {
        const std::vector<std::string> videos = m_player->GetDeckVideoFiles(setup);
        uses = std::any_of(videos.begin(), videos.end(), starts);
      }
      if (!uses) continue;
      m_player->ReleaseDeck(setup);
      ++released;
    }
  }
  if (released) RefreshMainWindowSetups();
  return released;
}

bool CTessoMain::HaveSetupContent() const {
  if (!m_player) return false;
  for (int setup = 0; setup < 2; ++setup)
    if (m_player->IsDeckActive(setup) || !m_player->GetDeckLoadedFile(setup).empty()) return true;
  return false;
}

std::optional<bool> CTessoMain::WriteTagsToLoadedTracks(const CFileInfo& record, const std::function<bool()>& write) {
  if (!m_player || !write) return std::nullopt;
  CString physical;
  record.GetPhysicalPath(physical);
  if (physical.IsEmpty()) return std::nullopt;
  std::vector<int> tracks;
  bool written = false;
  {
    // Held over the write: no setup loads, moves or lets go of the song
    // while its file is replaced.
    const auto hold = HoldSetupLock();
    for (int setup = 0; setup < 2; ++setup) {
      const std::string loaded = m_player->GetDeckLoadedFile(setup);
      if (!loaded.empty() && platform::IsSameResolvedPath(loaded, physical.GetString())) tracks.push_back(setup);
    }
    if (tracks.empty()) return std::nullopt;
    written = write();
  }
  if (written)
    if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd())
      for (int setup : tracks) window->TakeSongTags(setup, record);
  return written;
}

int CTessoMain::ReleaseAllSetups() {
  if (!m_player) return 0;
  {
    const auto hold = HoldSetupLock();
    for (int setup = 0; setup < 2; ++setup) m_player->ReleaseDeck(setup);
  }
  RefreshMainWindowSetups();
  return 1;
}

BOOL CTessoMain::LoadSetupFile(int, CFileInfo* record, CPlaylistEntry& entry, CTessoSetup* setup, bool keepEngine) {
  if (!setup) return FALSE;
  if (!record) record = entry.GetFileInfo(FALSE);
  if (!record) return FALSE;
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (window && !window->GetSafeHwnd()) window = nullptr;
  // Only the window's own thread may wait for the rendering thread: the
  // pump and the loader run under locks it may be waiting for.
  if (window && GetWindowThreadProcessId(window->GetSafeHwnd(), nullptr) != GetCurrentThreadId()) keepEngine = true;
  IPlayEngine* engine = Engine();
  if (engine && engine->IsOffline()) keepEngine = true;
  if (window && engine) {
    engine->SetBusy(TRUE);
    engine->RequestUnitMode(kLoadingUnitMode);
  }
  std::optional<RenderingPause> pause;
  if (!keepEngine) {
    setup->PauseVoices(TRUE);
    pause.emplace();
  }
  BOOL loaded = FALSE;
  if (record->GetType() != CSetupPlaylist::kTypeSongSetup) {
    // A list entry may carry an MPEG file's or an imported file's type and
    // length from before its streams were read.
    const DWORD type = record->GetType();
    if (type == kUnreadMpegType || type == FileTypeImportedAudio)
      if (CTavikQZ* files = GetTavikQZ()) files->ReadStreamInfo(record, FALSE);
    BYTE stored[PlayerFileRecord::Size] = {};
    if (record->ExportPlayerRecord(stored)) loaded = setup->LoadMedia(stored) ? TRUE : FALSE;
    // The clips linked to an album row play with its song as the song's two
    // video slots. A video row's own picture already stands in the first.
    if (loaded && (record->GetPlayFlags() & CSetupPlaylist::kFlagOwnBlocks) &&
        record->GetMediaClass() != MediaClassVideo)
      for (int which = 0; which < 2; ++which)
        if (const CEffectSetupRecord* block = entry.PeekEffectBlock(which))
          setup->CopySlot(CTessoSetup::kVideoSlot1 + which, *block);
  }
  if (!keepEngine) setup->PauseVoices(FALSE);
  pause.reset();
  if (window && engine) engine->SetBusy(FALSE);
  // A load sets the decks' buses afresh.
  ApplyCrossfader();
  if (!keepEngine && window)
    if (const HWND monitor = window->GetVideoMonitor()) ::InvalidateRect(monitor, nullptr, FALSE);
  return loaded;
}

void CTessoMain::NextTitle() { StepTitle(true); }

void CTessoMain::PreviousTitle() { StepTitle(false); }

// With one setup holding a song the other takes over from its own slot;
// otherwise every setup moves one entry and the ones that played go on.
void CTessoMain::StepTitle(bool next) {
  ISetupPlaylist* playlist = GetPlayerPlaylist();
  if (!m_player || !playlist) return;
  const INT64 now = SampleClock();
  const bool active[2] = {m_player->IsDeckActive(0), m_player->IsDeckActive(1)};
  if (active[0] != active[1]) {
    const int playing = active[0] ? 0 : 1;
    // The other slot stands one ahead of the song that plays.
    if (!next) playlist->MoveSlotEntry(1 - playing, -2);
    m_player->StopDeck(playing, now);
    m_player->PlayDeckEntry(1 - playing, now);
  } else {
    for (int setup = 0; setup < 2; ++setup)
      if (active[setup]) m_player->StopDeck(setup, now);
    for (int setup = 0; setup < 2; ++setup) {
      playlist->MoveSlotEntry(setup, next ? 1 : -1);
      if (m_player->LoadDeckEntry(setup) == 1 && active[setup]) m_player->ToggleDeck(setup, now);
    }
  }
  RefreshMainWindowSetups();
  ForEachLocked([next](ITessoMainListener* listener) {
    if (next)
      listener->OnNextTitle(1);
    else
      listener->OnPreviousTitle(1);
  });
}

void CTessoMain::SetFastForward(int setup, BOOL on) {
  if (!m_player || (setup != 0 && setup != 1)) return;
  m_player->SetDeckWinding(setup, on ? 1 : 0);
  ForEachLocked([setup, on](ITessoMainListener* listener) { listener->OnFastForward(setup, on); });
}

void CTessoMain::SetRewind(int setup, BOOL on) {
  if (!m_player || (setup != 0 && setup != 1)) return;
  m_player->SetDeckWinding(setup, on ? -1 : 0);
  ForEachLocked([setup, on](ITessoMainListener* listener) { listener->OnRewind(setup, on); });
}

// Runs in the pump's step under the setup lock: however often the step
// runs, a winding setup moves once per spacing of engine time.
void CTessoMain::WindSetups() {
  IPlayEngine* engine = Engine();
  if (!engine) return;
  const INT64 now = engine->GetEngineTime();
  for (int setup = 0; setup < 2; ++setup) {
    const int direction = m_player->GetDeckWinding(setup);
    if (direction == 0 || !m_player->IsDeckActive(setup)) continue;
    if (now - m_lastWind[setup] < kWindSpacingMs && now >= m_lastWind[setup]) continue;
    m_player->WindDeck(setup, direction * kWindFrames);
    m_lastWind[setup] = now;
  }
}

void CTessoMain::AdjustSetupRate(int setup, DWORD value) {
  if (!m_player || (setup != 0 && setup != 1)) return;
  float percent = 0;
  std::memcpy(&percent, &value, sizeof percent);
  m_player->SetDeckRate(setup, percent);
  ForEachLocked([setup, value](ITessoMainListener* listener) { listener->OnSetupRateChanged(setup, value); });
}

int CTessoMain::RouteMidiMessage(int source, DWORD event) { return RouteMidiEvent(source, event, SampleClock()); }

bool CTessoMain::IsEngineOffline() const {
  IPlayEngine* engine = Engine();
  return engine && engine->IsOffline();
}

int CTessoMain::RouteMidiEvent(int source, DWORD event, LONGLONG time) {
  IPlayEngine* engine = Engine();
  if (!m_player || !engine || !engine->EnsureOutput()) return -1;
  int target = m_player->GetCurrentDeck();
  bool direct = false;
  if (source == kKeyboardSource || (source >= kFirstSetupSource && source <= kLastSetupSource)) {
    // A note-on of velocity 0 is a note-off and passes as it is.
    if (IsNoteWithVelocity(event))
      event = (event & 0xFF00u) | 0x90u | (event & 0x0Fu) | (static_cast<DWORD>(m_keyboardVelocity) << 16);
    if (source != kKeyboardSource) target = source - kFirstSetupSource;
  } else if (source == kFirstSongType || source == kFirstSongType + 1) {
    target = source - kFirstSongType;
    direct = true;
  } else if (source == kDirectCurrentSource) {
    direct = true;
  } else {
    return -1;
  }
  // There is no third song.
  if (target != 0 && target != 1) return -1;
  const BYTE status = static_cast<BYTE>(event & 0xFF);
  if (status == kStart) {
    if (m_player->GetDeckTransport(target) == 0) m_player->ToggleDeck(target, time);
  } else if (status == kStop) {
    m_player->StopDeck(target, time);
  } else if (status == kSongSelect) {
    if (ISetupPlaylist* playlist = GetPlayerPlaylist()) {
      playlist->SetSlotEntry(target, static_cast<int>((event >> 8) & 0x7F));
      m_player->LoadDeckEntry(target);
      RefreshMainWindowSetups();
    }
  } else {
    DispatchSongInput(target, event, time, direct);
  }
  if (!engine->IsOffline() && CKestruneDlg::GetMainDlg())
    ForEachLocked([event, target, direct](ITessoMainListener* listener) {
      listener->OnMidiEvent(event, target, direct ? TRUE : FALSE);
    });
  return target;
}
