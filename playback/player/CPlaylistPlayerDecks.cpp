// The playlist player's transport: playing a deck's entry, starting,
// stopping and pausing a deck, going on in the list when a song ends, and
// the slideshow-with-music command.

#include <atomic>
#include <string>

#include "files/model/CFileInfo.h"
#include "playback/service/IPlaybackController.h"
#include "app/events/MainWindowMessages.h"
#include "playback/service/IPlaybackWindow.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/midi/CMidiSong.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/unit/CPlayUnit.h"

namespace {

// Process-wide: a start that leads to another start through the listeners
// or the pump must not begin a second one.
std::atomic<bool> g_playingEntry{false};

struct EntryGuard {
  EntryGuard() { g_playingEntry = true; }
  ~EntryGuard() { g_playingEntry = false; }
};

constexpr int kPlaylistPlayerDecksDeckKind = 1;
constexpr UINT kPlaylistPlayerDecksVideoClass = 2;

}  // namespace

int CPlaylistPlayer::PlayEntryOnDeck(int context, int deck, LONGLONG time, BOOL useNow) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup || DeckIsBusy(deck) || g_playingEntry || !EnsureOutput()) return 0;
  m_engine->StopRecordingForSong();
  EntryGuard guard;
  CSetupPlaylist* playlist = GetActivePlaylistModel();
  if (!playlist || playlist->Count() == 0) return 0;
  const int other = 1 - deck;
  int index = playlist->GetPosition(deck);
  if (CPlaylistEntry* entry = playlist->GetEntry(index);
      entry && entry->GetFileInfo(TRUE)->GetType() == CSetupPlaylist::kTypePicture) {
    index = -1;
    for (int i = 0; i < playlist->Count(); ++i) {
      CFileInfo* record = playlist->GetEntry(i)->GetFileInfo(TRUE);
      if (record->GetType() != CSetupPlaylist::kTypePicture &&
          GetFileAttributes(record->GetPath()) != INVALID_FILE_ATTRIBUTES) {
        index = i;
        break;
      }
    }
  }
  CPlaylistEntry* found = playlist->GetEntry(index);
  if (!found) {
    if (!IsDeckActive(0) && !IsDeckActive(1)) {
      ToggleDeckPlay(deck, time);
    } else {
      StopDeck(0, -1);
      StopDeck(1, -1);
    }
    return 0;
  }
  CPlaylistEntry entry(*found);
  CFileInfo* record = entry.GetFileInfo(TRUE);
  // A video needs somewhere to be seen. Posted: the list may go on to it
  // on the audio pump's thread.
  if (record->GetMediaClass() == kPlaylistPlayerDecksVideoClass)
    PostToMainWindow(mainmsg::kShowVideoEntry, static_cast<WPARAM>(deck), 0);
  const int state = PlayState(deck);
  if (!IsEntryLoaded(setup, record) && (state == CMidiSong::kStopped || state == CMidiSong::kPaused)) {
    StopDeck(deck, time);
    TLoadRequest request;
    request.context = context;
    request.entry = &entry;
    request.deck = deck;
    if (!LoadEntry(request)) return 0;
  }
  {
    std::lock_guard hold(m_setupLock);
    playlist->SetPlayed(index, TRUE);
    if (DeckIsBusy(deck)) {
      setup->SetPlayStart(kCueStart, 0);
      playlist->AdvancePosition(deck);
    } else {
      setup->SetPlayStart(kCueNone, 0);
      ToggleDeckPlay(deck, useNow ? Now() : time);
      CTessoSetup* next = GetDeck(other);
      if (playlist->AdvancePosition(deck) && playlist->IsEntryPlayable(playlist->GetPosition(other))) {
        next->SetPlayStart(kCueLoadNext, IsOffline() ? 0 : kLoadAheadFrames);
        setup->SetCrossfadeLength(playlist->GetCrossfadeTime());
      } else {
        EmptyDeck(other);
        setup->SetCrossfadeLength(0);
      }
    }
  }
  // The window follows the list with the entry that starts; it decides on
  // its own thread whether the user's keys or a slideshow keep it still.
  const char* path = record->GetPath();
  if (path && (m_mode == IPlaybackController::kExplorerList || m_mode == IPlaybackController::kDatabaseList))
    PostTextToMainWindow(mainmsg::kPlayerEntryStarted, static_cast<WPARAM>(m_mode), path);
  return 1;
}

void CPlaylistPlayer::EmptyDeck(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup || DeckIsBusy(deck)) return;
  setup->StopSong(-1);
  setup->ResetToEmptySong(deck, kPlaylistPlayerDecksDeckKind);
}

void CPlaylistPlayer::ToggleDeckPlay(int deck, LONGLONG time) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup) return;
  if (!EnsureOutput()) {
    OutputDebugString(
        ("playlist player: deck " + std::to_string(deck) + " cannot play: the sound output is off\n").c_str());
    return;
  }
  m_main.ResetLastSentCrossfader();
  bool started = false;
  {
    std::lock_guard hold(m_setupLock);
    setup->SetScrub(0);
    const int state = PlayState(deck);
    if (state == CMidiSong::kStopped) SetCurrentDeck(deck);
    switch (state) {
      case CMidiSong::kStopped:
        started = setup->StartSong(time, 0) != 0;
        break;
      case CMidiSong::kPaused:
        setup->PauseSong();
        started = true;
        break;
      case CMidiSong::kPlaying:
      case CMidiSong::kPlayingRefresh:
      case CMidiSong::kSpecialStart: {
        // The next start begins where this one was stopped.
        const LONGLONG position = setup->GetPosition();
        setup->StopSong(time);
        ClearFullscreenRequest();
        if (CMidiSong* song = setup->GetSequencer()) song->SetStartPosition(position);
        break;
      }
      default:
        break;
    }
  }
  if (!started) return;
  OutputDebugString(("playlist player: deck " + std::to_string(deck) + " plays " + GetDeckFile(deck) + "\n").c_str());
  RaisePosition(deck, StartPosition(deck));
  ForEachLocked([deck](IPlaylistPlayerListener* listener) { listener->OnDeckStarted(deck); });
}

void CPlaylistPlayer::StopDeck(int deck, LONGLONG time) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup) return;
  int before = CMidiSong::kStopped;
  {
    std::lock_guard hold(m_setupLock);
    before = PlayState(deck);
    setup->StopSong(time);
  }
  PostToMainWindow(kDeckPositionMessage, 0, deck);
  PostToMainWindow(kDeckPositionMessage, 0, 1 - deck);
  if (playback::GetWindowHandle()) {
    SendControlChange(0, 16, 63, 1);
    m_main.ResetLastSentCrossfader();
    if (before == CMidiSong::kPlayingRefresh) PostToMainWindow(kDeckPositionMessage, 0, deck);
  }
  RaisePosition(deck, StartPosition(deck));
  ForEachLocked([deck](IPlaylistPlayerListener* listener) { listener->OnDeckStopped(deck); });
}

void CPlaylistPlayer::OnDeckEnded(int deck, LONGLONG time) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup) return;
  const int other = 1 - deck;
  CMidiSong* song = setup->GetSequencer();
  if (DeckIsBusy(deck)) {
    if (song) {
      song->SetStartPosition(0);
      song->SetPosition(0);
      song->SetPlayState(CMidiSong::kPlaying);
    }
  } else if (PlayState(deck) == CMidiSong::kSpecialStopPassed) {
    StopDeck(deck, time);
  } else {
    const bool wasVideo = IsDeckVideo(deck);
    StopDeck(deck, time);
    // A video slide lasts as long as its song.
    if (wasVideo) {
      OutputDebugString(("playlist player: the film on deck " + std::to_string(deck) + " ended\n").c_str());
      m_main.RequestNextSlide();
    }
    CSetupPlaylist* playlist = GetActivePlaylistModel();
    if (playlist && (!IsOffline() || IsPlaylistRendering())) {
      if (IsOtherDeckIdle(deck)) {
        bool goOn = false;
        if (playlist->CountUnplayed() > 0) {
          if (playlist->GetPosition(other) != 0 || playlist->GetRepeat() || playlist->GetShuffle()) {
            goOn = true;
          } else if (playlist->GetPosition(deck) == playlist->Count() - 1) {
            // The list has come to its end: no video of it is to come.
            ClearFullscreenRequest();
          } else {
            for (int i = 0; i < playlist->Count(); ++i) {
              if (!playlist->IsPlayed(i) && playlist->SetPosition(i, other)) {
                goOn = true;
                break;
              }
            }
          }
        } else if (playlist->GetRepeat()) {
          playlist->ResetPlayedMarks();
          goOn = playlist->AdvancePosition(other) != FALSE;
        } else if (IsOffline() && IsPlaylistRendering()) {
          ClearRenderFlags(true, true);
        }
        if (goOn) {
          if (playlist->IsEntryPlayable(playlist->GetPosition(other))) {
            PlayEntryOnDeck(0, other, time, FALSE);
          } else if (CTessoSetup* next = GetDeck(other)) {
            next->SetPlayStart(kCuePlayNext, kRetryFrames);
            setup->SetCrossfadeLength(0);
          }
        }
        playlist->AdvancePosition(other);
      } else if (playlist->AdvancePosition(other) && playlist->IsEntryPlayable(playlist->GetPosition(deck))) {
        setup->SetPlayStart(kCueLoadNext, IsOffline() ? 0 : kLoadAheadFrames);
      }
    }
  }
  CPlayUnit* unit = m_engine ? m_engine->GetUnit(0) : nullptr;
  if (unit && unit->GetRenderInfo().m_started && !IsPlaylistRendering()) ClearRenderFlags(true, false);
}

void CPlaylistPlayer::PauseDeck(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup) return;
  setup->PauseSong();
  ForEachLocked([deck](IPlaylistPlayerListener* listener) { listener->OnDeckPaused(deck); });
}

void CPlaylistPlayer::TogglePresentation(int listId, BOOL showFirst) {
  auto* playlist = dynamic_cast<CSetupPlaylist*>(m_main.GetSetupPlaylist(listId));
  if (!playlist) return;
  m_main.SetActiveListId(listId);
  m_mode = listId;
  const bool wasRunning = m_main.IsSlideshowRunning();
  if (IPlaybackWindow* window = playback::GetWindow(); window && window->GetHandle()) {
    window->ToggleSlideshow();
  } else if (IControllerSlideshowPlayer* slideshow = m_main.GetSlideshowPlayer()) {
    // Without the window nobody could answer the offer of pictures.
    if (slideshow->IsRunning())
      slideshow->Stop();
    else
      slideshow->Start(false, false, true, false, nullptr);
  }
  const bool running = m_main.IsSlideshowRunning();
  const auto fromTheTop = [this, playlist] {
    EmptyDeck(0);
    EmptyDeck(1);
    playlist->SetPosition(0, 0);
    playlist->SetPosition(0, 1);
  };
  if (IsDeckActive(0) || IsDeckActive(1)) {
    // The music goes on under a slideshow that has just started.
    if (running) return;
    StopDeck(0, -1);
    StopDeck(1, -1);
    fromTheTop();
    return;
  }
  if (wasRunning && !running) return;
  fromTheTop();
  if (showFirst) ShowFirstItem(listId);
  // The window's Play would go by the focused item, and a focused picture
  // toggles the slideshow that has just started; the music starts here
  // instead, from the list's first sound. A list of pictures only keeps
  // its tables empty rather than running an empty song.
  for (int index = 0; index < playlist->Count(); ++index) {
    if (!playlist->IsEntryPlayable(index)) continue;
    PlayEntryOnDeck(0, 0, Now(), TRUE);
    break;
  }
}
