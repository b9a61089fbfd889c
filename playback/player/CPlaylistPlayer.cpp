// The playlist player's life, its listeners, the clock step of the audio
// pump and the loading of entries into the decks.

#include "playback/player/CPlaylistPlayer.h"

#include <cstring>

#include "files/model/CFileInfo.h"
#include "files/model/CRMFileFacts.h"
#include "files/model/MediaTypes.h"
#include "foundation/usage/CCRMDataManager.h"
#include "foundation/records/PlayerFileRecord.h"
#include "foundation/text/ProgramText.h"
#include "playback/service/IPlaybackController.h"
#include "app/events/MainWindowMessages.h"
#include "playback/service/IPlaybackWindow.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Synch.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/midi/CMidiSong.h"
#include "playback/playlist/CPlaylistEntry.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "playback/unit/CPlayUnit.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"

namespace {
// The kind of the player's songs: a song of sample slots.
constexpr int kDeckKind = 1;
}  // namespace

// Without an engine the object still works as a shell: Now() reads 0, EnsureOutput refuses, and
// OnAudioBlock reports finished loads but steps no deck. Each deck's number is also its song
// index, which is why the listener callbacks below can pass GetSongIndex() on as a deck number.
CPlaylistPlayer::CPlaylistPlayer(IPlaybackController& main, CPlayEngine* engine, IPlaybackHost* host,
                                 std::recursive_mutex& setupLock)
    : m_main(main), m_engine(engine), m_setupLock(setupLock), m_loader(*this) {
  for (int deck = 0; deck < kDecks; ++deck) {
    m_decks[deck] = std::make_unique<CTessoSetup>(engine, host, &setupLock);
    m_decks[deck]->ResetToEmptySong(deck, kDeckKind);
    m_decks[deck]->AddListener(this);
    // The deck plays what the controller dispatches for its song.
    m_main.SetSongEventRoute(deck, m_decks[deck].get());
  }
  // Auto-reset and unsignalled at first. The zero-wait poll in OnAudioBlock consumes the signal,
  // so one finished load is reported once. It has to exist before LoadEntry hands it to the loader
  // with a job.
  m_loadedEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_loader.Start(FALSE);
  OutputDebugString(m_loader.IsRunning() ? "playlist player: two decks, the loader \"SetupLoad\" runs\n"
                                         : "playlist player: two decks, no loader thread\n");
}

CPlaylistPlayer::~CPlaylistPlayer() {
  // The loader first: a job in hand works on a deck.
  m_loader.Stop();
  // The controller's routes go before the decks do, so that no event is dispatched to a deleted
  // setup.
  for (int index = 0; index < kDecks; ++index) m_main.SetSongEventRoute(index, nullptr);
  for (auto& deck : m_decks) {
    if (!deck) continue;
    // Leaving as a listener comes before StopSong, so that nothing the stop raises comes back into
    // a player that is being destroyed.
    deck->RemoveListener(this);
    deck->StopSong(-1);
    deck.reset();
  }
  // Closed only after the loader has stopped, since its jobs carry this handle.
  if (m_loadedEvent) CloseHandle(m_loadedEvent);
  RemoveAllListeners();
  OutputDebugString("playlist player: the decks and the loader are gone\n");
}

CTessoSetup* CPlaylistPlayer::GetDeck(int index) {
  return index >= 0 && index < kDecks ? m_decks[index].get() : nullptr;
}

// The lock covers only the reading of the index. The returned pointer outlives it because the
// decks are created in the constructor and released in the destructor, never replaced in between.
CTessoSetup* CPlaylistPlayer::GetCurrentSetup() {
  std::lock_guard hold(m_currentLock);
  return m_decks[m_currentDeck].get();
}

int CPlaylistPlayer::GetCurrentSongIndex() {
  CTessoSetup* setup = GetCurrentSetup();
  return setup ? setup->GetSongIndex() : 0;
}

// Looked up anew on each call, so a changed m_mode takes effect at once. The result is null when
// the controller has no such list or the list is not a CSetupPlaylist; callers have to check.
CSetupPlaylist* CPlaylistPlayer::GetActivePlaylistModel() {
  return dynamic_cast<CSetupPlaylist*>(m_main.GetSetupPlaylist(m_mode));
}

ISetupPlaylist* CPlaylistPlayer::GetActivePlaylist() { return GetActivePlaylistModel(); }

// Paused, tail and end states count as active too; only kStopped does not.
bool CPlaylistPlayer::IsDeckActive(int index) { return GetDeck(index) && PlayState(index) != CMidiSong::kStopped; }

bool CPlaylistPlayer::IsDeckVideo(int index) {
  CTessoSetup* deck = GetDeck(index);
  return deck && deck->HasVideo();
}

bool CPlaylistPlayer::GetDeckVideoRecord(int index, CFileInfo& out) {
  CTessoSetup* deck = GetDeck(index);
  if (!deck || !deck->HasVideo()) return false;
  // A video's song record is the video file's own.
  out.AssignPlayerRecord(deck->GetSongHeader());
  return true;
}

// The lists need the time as well as the decks: PlayEntryOnDeck copies the active playlist's value
// to the deck it starts when a playable entry follows, and sets 0 when none does.
void CPlaylistPlayer::SetCrossfadeTime(int milliseconds) {
  for (int list : {IPlaybackController::kExplorerList, IPlaybackController::kAlbumList})
    if (auto* playlist = dynamic_cast<CSetupPlaylist*>(m_main.GetSetupPlaylist(list)))
      playlist->SetCrossfadeTime(milliseconds);
  std::lock_guard hold(m_setupLock);
  for (auto& deck : m_decks) deck->SetCrossfadeLength(milliseconds);
}

// ---- small helpers ----------------------------------------------------------

LONGLONG CPlaylistPlayer::Now() const { return m_engine ? m_engine->GetSampleTime() : 0; }

bool CPlaylistPlayer::IsOffline() const { return m_engine && m_engine->IsOffline(); }

// Starts a stopped engine on demand, so true means the output runs on return. Callers give up on
// false before they touch a deck.
bool CPlaylistPlayer::EnsureOutput() {
  if (!m_engine) return false;
  return !m_engine->IsStopped() || m_engine->StartOutput();
}

bool CPlaylistPlayer::IsPlaylistRendering() const {
  CPlayUnit* unit = m_engine ? m_engine->GetUnit(0) : nullptr;
  return unit && (unit->GetRenderInfo().m_engineValue & CPlayUnit::kRenderPlaylist);
}

// The two flags are cleared independently. Only the playlist bit of m_engineValue is masked out;
// its other bits stay as they are.
void CPlaylistPlayer::ClearRenderFlags(bool rendering, bool playlist) {
  CPlayUnit* unit = m_engine ? m_engine->GetUnit(0) : nullptr;
  if (!unit) return;
  CFileRenderInfo& info = unit->GetRenderInfo();
  if (rendering) info.m_started = FALSE;
  if (playlist) info.m_engineValue &= ~CPlayUnit::kRenderPlaylist;
}

// A deck that does not exist counts as busy, so callers that wait for a free deck leave it alone.
bool CPlaylistPlayer::DeckIsBusy(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  return !setup || setup->IsBusy();
}

// Despite its name, HasSongContent yields one of CMidiSong's play states here, not a yes or no. A
// missing deck reads as stopped.
int CPlaylistPlayer::PlayState(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  return setup ? setup->HasSongContent() : CMidiSong::kStopped;
}

void CPlaylistPlayer::SetPlayState(int deck, int state) {
  CTessoSetup* setup = GetDeck(deck);
  if (setup && setup->GetSequencer()) setup->GetSequencer()->SetPlayState(state);
}

LONGLONG CPlaylistPlayer::StartPosition(int deck) {
  CTessoSetup* setup = GetDeck(deck);
  return setup ? setup->GetPosition() : 0;
}

// A hook set with SetWindowPost replaces the window's queue entirely. False means nobody took the
// message, and whatever lParam points to still belongs to the caller.
bool CPlaylistPlayer::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_windowPost) return m_windowPost(message, wParam, lParam);
  HWND window = playback::GetWindowHandle();
  return window && ::PostMessage(window, message, wParam, lParam);
}

// Ownership of the copied text passes to the window with a successful post. On failure it is freed
// here, or it would leak.
void CPlaylistPlayer::PostTextToMainWindow(UINT message, WPARAM wParam, const char* text) {
  char* owned = mainmsg::NewMessageText(text);
  if (!PostToMainWindow(message, wParam, reinterpret_cast<LPARAM>(owned)))
    mainmsg::DeleteMessageText(reinterpret_cast<LPARAM>(owned));
}

void CPlaylistPlayer::ClearFullscreenRequest() {
  if (IPlaybackWindow* window = playback::GetWindow()) window->ClearFullscreenRequest();
}

void CPlaylistPlayer::ShowFirstItem(int listId) {
  CRV_RVTLCBaseListbox* list = m_main.GetListbox(listId);
  if (CRV_RVTLCViewItem* first = list ? list->GetFirstChildItem(nullptr) : nullptr) list->EnsureItemVisible(first);
}

void CPlaylistPlayer::ShowLoadingText(int deck) {
  const WPARAM kind = mainmsg::kTextOwned | (static_cast<WPARAM>(deck) << mainmsg::kTextDisplayShift);
  PostTextToMainWindow(mainmsg::kStatusText, kind,
                       ProgramText(kLoadingString, "The next track will be loaded...").GetString());
}

// Packs a short MIDI message: status in the low byte, then controller, then value. StopDeck's
// centring call (0, 16, 63, 1) gives 0xB0 + 0x1000 + 0x3F0000 = 0x3F10B0. Nothing is masked, so
// the channel must stay within 0 to 15 and controller and value within 0 to 127, or they spill
// into the neighbouring byte.
void CPlaylistPlayer::SendControlChange(int channel, int controller, int value, int song) {
  const DWORD message = 0xB0u + static_cast<DWORD>(channel) + (static_cast<DWORD>(controller) << 8) +
                        (static_cast<DWORD>(value) << 16);
  m_main.DispatchMidiEvent(IMidiEventDispatch::kFirstSongType + song, message, Now());
}

// `1 - deck` names the partner only for decks 0 and 1, so any other number answers 0, "not idle".
int CPlaylistPlayer::IsOtherDeckIdle(int deck) {
  if (deck != 0 && deck != 1) return 0;
  return PlayState(1 - deck) == CMidiSong::kStopped ? 1 : 0;
}

// ---- listeners ----------------------------------------------------------------

void CPlaylistPlayer::RaisePosition(int deck, LONGLONG position) {
  // A playing deck comes through here in both passes of every block, so the walk is skipped when
  // nobody listens. Listeners must accept the same position twice.
  if (IsEmpty()) return;
  ForEachLocked([deck, position](IPlaylistPlayerListener* listener) { listener->OnDeckPosition(deck, position); });
}

void CPlaylistPlayer::OnRoutingChanged(CTessoSetup* setup) {
  if (IsEmpty()) return;
  const int song = setup->GetSongIndex();
  ForEachLocked([this, song](IPlaylistPlayerListener* listener) { listener->OnDeckRoutingChanged(this, song); });
}

void CPlaylistPlayer::OnContentChanged(CTessoSetup* setup) {
  if (IsEmpty()) return;
  const int song = setup->GetSongIndex();
  ForEachLocked([this, song](IPlaylistPlayerListener* listener) { listener->OnDeckContentChanged(this, song); });
}

void CPlaylistPlayer::OnReserved(CTessoSetup* setup) {
  if (IsEmpty()) return;
  const int song = setup->GetSongIndex();
  ForEachLocked([this, song](IPlaylistPlayerListener* listener) { listener->OnDeckSetupEvent(this, song); });
}

void CPlaylistPlayer::OnPosition(CTessoSetup* setup) {
  if (IsEmpty()) return;
  RaisePosition(setup->GetSongIndex(), setup->GetSongPosition());
}

// Runs on the audio pump after a background load. A deck waiting in kCueStartAfterLoad is switched
// to kCueStart without delay; as OnAudioBlock calls this before it steps the decks, the new cue is
// looked at in the same block.
void CPlaylistPlayer::NotifyEntryLoaded(int deck) {
  ForEachLocked([this, deck](IPlaylistPlayerListener* listener) { listener->OnEntryLoaded(this, deck); });
  CTessoSetup* setup = GetDeck(deck);
  if (!setup) return;
  RaisePosition(deck, StartPosition(deck));
  if (setup->GetPlayCue().state == kCueStartAfterLoad) setup->SetPlayStart(kCueStart, 0);
}

void CPlaylistPlayer::SetCurrentDeck(int deck) {
  if (!GetDeck(deck)) return;
  {
    // The scope ends before the message is posted: m_currentLock is not recursive, and a post hook
    // that asked for the current setup would deadlock inside it. An unchanged deck returns early
    // and causes no refresh.
    std::lock_guard hold(m_currentLock);
    if (deck == m_currentDeck) return;
    m_currentDeck = deck;
  }
  // The main window shows the new song.
  PostToMainWindow(IPlaybackController::kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
}

// ---- the clock step -------------------------------------------------------------

void CPlaylistPlayer::OnAudioBlock(int frames, int context) {
  // Polled ahead of the engine check, so a finished load is reported even in a player without
  // sound. m_pendingDeck tells which deck it was, as the event itself carries no number.
  if (m_loadedEvent && WaitForSingleObject(m_loadedEvent, 0) == WAIT_OBJECT_0) NotifyEntryLoaded(m_pendingDeck);
  if (!m_engine) return;
  const LONGLONG now = m_engine->GetSampleTime();
  const LONGLONG blockEnd = now + frames;
  // The second pass lets a change of the first take effect in this block: a
  // deck that passed its stop position hands over, and a deck the hand-over
  // started later in the order is advanced now. A second advance within
  // one block finds no further events and changes nothing.
  for (int pass = 0; pass < 2; ++pass)
    for (int deck = 0; deck < kDecks; ++deck) StepDeck(deck, now, blockEnd, frames, context);
}

// A deck with a timed cue only has its countdown served and returns; its play state is not looked
// at in that step. Without one, including while it waits in kCueStartAfterLoad, the play state
// decides.
void CPlaylistPlayer::StepDeck(int deck, LONGLONG now, LONGLONG blockEnd, int frames, int context) {
  CTessoSetup* setup = GetDeck(deck);
  if (!setup) return;
  CTessoSetup::TPlayCue cue = setup->GetPlayCue();
  if (cue.state == kCueLoadNext || cue.state == kCueStart || cue.state == kCuePlayNext) {
    // Reference and countdown are moved together, so their sum, the due time, never drifts.
    // Reference 100,000 and countdown 220,500 are due at 320,500; at now = 100,512 they become
    // 100,512 and 219,988, still 320,500. The second pass of a block therefore changes nothing.
    const LONGLONG due = cue.reference + cue.countdown;
    cue.countdown = due - now;
    cue.reference = now;
    setup->SetPlayCue(cue);
    switch (cue.state) {
      case kCueLoadNext:
        // The cue is cleared first so that it fires once. If the other deck has stopped meanwhile,
        // there is nothing to load ahead for and the load is dropped.
        if (cue.countdown <= 0) {
          setup->SetPlayStart(kCueNone, 0);
          if (!IsOtherDeckIdle(deck)) PrepareDeck(deck);
        }
        break;
      case kCueStart:
        // Compared with the block's end, not its beginning, so a start that falls inside the block
        // is not a block late. With now = 1,000 and 512 frames, a cue due at 1,300 starts in this
        // step and passes 1,300 on as its exact time; one due at 1,600 waits.
        if (due > blockEnd) break;
        if (DeckIsBusy(deck)) {
          // Started in the first block that finds the load done.
          setup->SetPlayStart(kCueStart, 0);
        } else {
          setup->SetPlayStart(kCueNone, 0);
          ToggleDeckPlay(deck, due);
        }
        break;
      case kCuePlayNext:
        if (cue.countdown <= 0) {
          setup->SetPlayStart(kCueNone, 0);
          if (PrepareDeck(deck) == 1) PlayEntryOnDeck(context, deck, due, FALSE);
          setup->SetPlayStart(kCueNone, 0);
        }
        break;
      default:
        break;
    }
    return;
  }
  CMidiSong* song = setup->GetSequencer();
  // How far the song ran beyond its stop. Subtracted from the block's end it gives the position
  // where the successor takes over: block end 10,000 and overshoot 120 give 9,880.
  const LONGLONG overshoot = song ? song->GetOvershoot() : 0;
  switch (PlayState(deck)) {
    case CMidiSong::kStopPassed: {
      const int other = 1 - deck;
      CTessoSetup* next = GetDeck(other);
      // The hand-over needs a partner that is loaded and not still waiting for its load cue.
      // Offline, the list goes on only while the playlist itself is being rendered.
      if (next && next->GetPlayCue().state != kCueLoadNext && !DeckIsBusy(other) &&
          (!IsOffline() || IsPlaylistRendering())) {
        bool goOn = false;
        if (CSetupPlaylist* playlist = GetActivePlaylistModel()) {
          if (playlist->CountUnplayed() == 0) {
            goOn = playlist->GetRepeat() != FALSE;
            playlist->SetPlayed(playlist->GetPosition(other), TRUE);
          } else {
            // A partner position of 0 means the list has wrapped to its top, which ends it unless
            // repeat or shuffle is on.
            goOn = playlist->GetPosition(other) != 0 || playlist->GetRepeat() || playlist->GetShuffle();
            playlist->SetPlayed(playlist->GetPosition(deck), TRUE);
          }
        }
        if (goOn) ToggleDeckPlay(other, blockEnd - overshoot);
      }
      // Set whether or not the partner was started, so that the hand-over is decided once: the
      // second pass already finds kTail.
      SetPlayState(deck, CMidiSong::kTail);
      break;
    }
    case CMidiSong::kTail:
      // The outgoing song keeps being advanced while the crossfade runs. Once StepCrossfade
      // reports the end, kEndPassed leads to OnDeckEnded in the next step of this deck.
      setup->OnSequencerTick(nullptr, frames);
      if (m_main.StepCrossfade(deck)) SetPlayState(deck, CMidiSong::kEndPassed);
      break;
    case CMidiSong::kEndPassed:
    case CMidiSong::kSpecialStopPassed:
      OnDeckEnded(deck, blockEnd - overshoot);
      break;
    case CMidiSong::kPlaying:
    case CMidiSong::kPlayingRefresh:
    case CMidiSong::kSpecialStart: {
      if (!m_engine) break;
      m_engine->SetBusy(TRUE);
      if (m_engine->IsStopped()) m_engine->StartOutput();
      setup->OnSequencerTick(nullptr, frames);
      m_engine->SetBusy(FALSE);
      RaisePosition(setup->GetSongIndex(), setup->GetSongPosition());
      break;
    }
    default:
      break;
  }
}

// ---- loading ------------------------------------------------------------------------

bool CPlaylistPlayer::IsEntryLoaded(CTessoSetup* setup, CFileInfo* record) {
  if (!setup || !record) return false;
  BYTE stored[PlayerFileRecord::Size] = {};
  // A record that cannot be exported counts as not loaded, so the caller goes on to load it.
  if (!record->ExportPlayerRecord(stored)) return false;
  return setup->IsFileLoaded(stored) != FALSE;
}

BOOL CPlaylistPlayer::LoadEntryIntoSetup(int job, CFileInfo* record, CPlaylistEntry& entry, CTessoSetup* setup, int,
                                         int, int, int) {
  // The loader's thread: the other deck plays on meanwhile.
  return LoadIntoDeck(job, record, entry, setup, true);
}

// Called directly by LoadEntry, with the setup locked and keepEngine false, or through
// LoadEntryIntoSetup with keepEngine true. Song setups fill the whole slot range from 0 to kSlots
// - 1.
BOOL CPlaylistPlayer::LoadIntoDeck(int job, CFileInfo* record, CPlaylistEntry& entry, CTessoSetup* setup,
                                   bool keepEngine) {
  if (!record || !setup) return FALSE;
  if (record->GetType() == CSetupPlaylist::kTypeSongSetup) {
    BYTE stored[PlayerFileRecord::Size] = {};
    if (!record->ExportPlayerRecord(stored)) return FALSE;
    // A song the playlist file carries plays as stored there.
    if (const std::vector<uint8_t>* song = entry.GetSongData())
      return setup->ReadSongList(song->data(), song->size(), TRUE, 0, CTessoSetup::kSlots - 1);
    return setup->LoadSongFile(stored, 0, CTessoSetup::kSlots - 1);
  }
  return m_main.LoadSetupFile(job, record, entry, setup, keepEngine);
}

bool CPlaylistPlayer::StoreDeckVideoSlots(int index, const std::vector<CEffectSetupRecord>& layers) {
  CSetupPlaylist* playlist = GetActivePlaylistModel();
  CTessoSetup* setup = GetDeck(index);
  if (!playlist || !setup || layers.size() != 2) return false;
  const int position = playlist->GetPosition(index);
  CPlaylistEntry* entry = playlist->GetEntry(position);
  // The layers are meant for what the deck holds, so they are refused when the entry at the deck's
  // list position is not the one loaded.
  if (!entry || !IsEntryLoaded(setup, entry->GetFileInfo(TRUE))) return false;
  // Both layers are gathered in a temporary entry first. A locked slot or a refusal by the
  // playlist thus returns before either the list or the deck has been changed.
  CPlaylistEntry linked;
  for (int which = 0; which < 2; ++which) {
    const CEffectSetupRecord* slot = setup->GetVideoSetup(CTessoSetup::kVideoSlot1 + which);
    const CEffectSetupRecord* from = &layers[static_cast<size_t>(which)];
    // A locked slot takes no clip.
    if (!slot || songslot::GetInt(slot->fileRecord, PlayerFileRecord::Type) == CTessoSetup::kSourceTypeLocked)
      return false;
    linked.EffectBlock(which) = *from;
  }
  if (!playlist->SetEntryEffectBlocks(position, linked)) return false;
  // In use, so that the frames show the song's clips from now on.
  for (int which = 0; which < 2; ++which)
    setup->ConnectVideoLayer(CTessoSetup::kVideoSlot1 + which, linked.EffectBlock(which));
  return true;
}

// Returns 1 when the entry is already loaded, was loaded here or was only queued for the loader.
// After a 1 the deck may still be busy, so a caller that wants to start it must check, as
// PlayEntryOnDeck does.
int CPlaylistPlayer::LoadEntry(const TLoadRequest& request) {
  const int deck = request.deck;
  CTessoSetup* setup = GetDeck(deck);
  if (!setup) return 0;
  // This call does what a waiting load cue would do, so the cue is withdrawn to avoid a second
  // load.
  if (setup->GetPlayCue().state == kCueLoadNext) setup->SetPlayStart(kCueNone, 0);
  if (!request.entry) return 0;
  bool otherSounds = false;
  // The target deck is included, and a paused deck counts as silent. The result chooses between
  // loading right here and leaving the work to the loader.
  for (int d = 0; d < kDecks; ++d) {
    const int state = PlayState(d);
    if (state != CMidiSong::kStopped && state != CMidiSong::kPaused) otherSounds = true;
  }
  CPlaylistEntry entry(*request.entry);
  CFileInfo* record = entry.GetFileInfo(TRUE);
  if (!record) return 0;
  // Every entry offered to a deck counts in the usage statistics.
  CCRMDataManager::GetInstance()->CountFile(GetCRMFileFacts(*record));
  // Entries of media class 2 are loaded again even when the deck already holds them.
  if (IsEntryLoaded(setup, record) && record->GetMediaClass() != 2) return 1;
  // Checked before the slots are cleared, so a missing file does not cost the deck its contents.
  if (GetFileAttributes(record->GetPath()) == INVALID_FILE_ATTRIBUTES) return 0;
  ShowLoadingText(deck);
  // Held across the load and matched by the Release at the end; a return added in between would
  // leak the reference.
  record->AddRef();
  int result = 0;
  if (!otherSounds || IsOffline()) {
    // The wait is bounded by kLoadLockMs because the pump may be the caller. On a timeout the load
    // is given up and 0 returned.
    if (setup->LockSetup(kLoadLockMs) == WAIT_OBJECT_0) {
      result = LoadIntoDeck(request.context, record, entry, setup, false);
      setup->UnlockSetup();
      // A direct load sets no event, so the listeners are told here. Unlike NotifyEntryLoaded,
      // this leaves the deck's cue alone.
      ForEachLocked([this, deck](IPlaylistPlayerListener* listener) { listener->OnEntryLoaded(this, deck); });
      RaisePosition(deck, StartPosition(deck));
    }
  } else if (setup->LockSetup(kLoadLockMs) == WAIT_OBJECT_0) {
    setup->SetLoadPending(TRUE);
    setup->StopSong(-1);
    setup->ClearSlots(0, CTessoSetup::kSlots - 1);
    // Stored before the job is queued: the loader may signal at once, and OnAudioBlock would
    // otherwise report the previous deck.
    m_pendingDeck = deck;
    setup->UnlockSetup();
    result = m_loader.PostLoad(request.context, entry, deck, m_loadedEvent, 0, 0, 0) ? 1 : 0;
    // A job that was never queued would leave the deck busy for good.
    if (!result) setup->SetLoadPending(FALSE);
  }
  record->Release();
  return result;
}

// Gets the deck's list entry ready, returning 1 if the deck can go ahead or its load has been
// queued, and 0 if there is nothing to play or the load failed.
int CPlaylistPlayer::PrepareDeck(int deck) {
  CSetupPlaylist* playlist = GetActivePlaylistModel();
  CTessoSetup* setup = GetDeck(deck);
  if (!playlist || !setup || playlist->Count() == 0) return 0;
  const int slot = playlist->GetPosition(deck);
  // Without a position nothing is loaded. The answer is 1 only for a list that has no non-picture
  // entries and at least one of class 3.
  if (slot == -1) {
    if (playlist->HasNonPictureEntries()) return 0;
    return playlist->HasEntryOfClass(3) ? 1 : 0;
  }
  CPlaylistEntry* entry = playlist->GetEntry(slot);
  if (!entry) return 0;
  CFileInfo* record = entry->GetFileInfo(TRUE);
  // A picture needs no deck, so it counts as ready and whatever the deck holds stays untouched.
  if (record->GetType() == CSetupPlaylist::kTypePicture) return 1;
  // A CD track is passed on to LoadEntry even if its record matches. Everything that gets past
  // this line stops the deck first, and StopDeck also tells the listeners.
  if (IsEntryLoaded(setup, record) && record->GetType() != CSetupPlaylist::kTypeCdTrack) return 1;
  StopDeck(deck, -1);
  TLoadRequest request;
  request.entry = entry;
  request.deck = deck;
  return LoadEntry(request);
}
