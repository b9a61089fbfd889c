/*
 * Ties the playlists, the playlist player and the slideshow to the play engine and the main
 * window. The playback services are looked up afresh by the calls that need them, so the
 * controller also works before they exist. The pointers to the player and the slideshow change
 * only under the setup lock, which OnAudioTick holds for its whole step; the crossfader, setup
 * mask and song routes are atomics instead. A fade runs from StepCrossfade through the fade timer
 * to the event route of the second song, and RenderAudio drives the same tick for an offline
 * render.
 */
#include "mainwnd/controller/CTessoMain.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <string>

#include "files/model/CFileInfo.h"
#include "mainwnd/controller/CSetupFileRelease.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/kernel/Errors.h"

namespace {
// Made and deleted on the GUI thread; the audio pump looks at it from its own.
std::atomic<CTessoMain*> g_instance{nullptr};
std::atomic<CTessoMain::PlayerReleaseHook> g_playerReleaseHook{nullptr};
}  // namespace

CTessoMain* CTessoMain::GetInstance() {
  if (!g_instance.load()) {
    // The pointer is set only after the constructor returns, so HasInstance is false while it
    // runs, and code called from there must not use GetInstance. A failed allocation leaves null,
    // and the next call tries again.
    g_instance = new (std::nothrow) CTessoMain;
    playback::SetController(g_instance.load());
  }
  return g_instance.load();
}

bool CTessoMain::HasInstance() { return g_instance.load() != nullptr; }

void CTessoMain::DeleteInstance() {
  playback::SetController(nullptr);
  // Playback loses the controller first, and the exchange clears the pointer before the destructor
  // starts, so nobody finds a half-destroyed object through HasInstance.
  delete g_instance.exchange(nullptr);
}

CTessoMain::CTessoMain() {
  if (IPlaybackServices* playback = GetPlaybackServices()) {
    m_albumPlaylist = playback->CreateSetupPlaylist(kAlbumList);
    m_explorerPlaylist = playback->CreateSetupPlaylist(kExplorerList);
    for (ISetupPlaylist* playlist : {m_albumPlaylist.get(), m_explorerPlaylist.get()})
      if (playlist) playlist->SetMainController(this);
  }
  CreatePlaylistPlayer();
  m_fileRelease = std::make_unique<CSetupFileRelease>(*this);
}

void CTessoMain::CreatePlaylistPlayer() {
  IPlaybackServices* playback = GetPlaybackServices();
  if (m_player || !playback) return;
  // Built before the lock is taken, so the audio step waits only for the pointer move. If no
  // player comes back, m_player stays null and a later call can try again.
  std::unique_ptr<IControllerPlaylistPlayer> player = playback->CreatePlaylistPlayer(*this);
  const auto hold = HoldSetupLock();
  m_player = std::move(player);
}

IControllerSlideshowPlayer* CTessoMain::GetSlideshowPlayer() {
  IPlaybackServices* playback = GetPlaybackServices();
  if (m_slideshow || !playback) return m_slideshow.get();
  std::unique_ptr<IControllerSlideshowPlayer> slideshow = playback->CreateSlideshowPlayer(*this);
  const auto hold = HoldSetupLock();
  m_slideshow = std::move(slideshow);
  return m_slideshow.get();
}

bool CTessoMain::IsSlideshowRunning() const {
  // Reads the member directly, since GetSlideshowPlayer would create a player just to answer the
  // question.
  const auto hold = HoldSetupLock();
  return m_slideshow && m_slideshow->IsRunning();
}

void CTessoMain::RequestNextSlide() {
  const auto hold = HoldSetupLock();
  if (m_slideshow) m_slideshow->RequestNextSlide();
}

CTessoMain::~CTessoMain() {
  m_fileRelease.reset();
  {
    // With the lock held, no audio step can be inside the slideshow while it is destroyed. The
    // braces free the lock before DestroyPlaylistPlayer, which must delete its player without it.
    const auto hold = HoldSetupLock();
    m_slideshow.reset();
  }
  DestroyPlaylistPlayer();
  RemoveAllListeners();
}

std::recursive_mutex* CTessoMain::GetSetupLock() const {
  IPlaybackServices* playback = GetPlaybackServices();
  return playback ? playback->GetSetupLock() : nullptr;
}

std::unique_lock<std::recursive_mutex> CTessoMain::HoldSetupLock() const {
  std::recursive_mutex* lock = GetSetupLock();
  // Without playback services the result owns no mutex, so callers need no test of their own. The
  // mutex is recursive, and RenderAudio depends on that: it holds the lock while OnAudioTick takes
  // it again.
  return lock ? std::unique_lock(*lock) : std::unique_lock<std::recursive_mutex>();
}

void CTessoMain::DestroyPlaylistPlayer() {
  std::unique_ptr<IControllerPlaylistPlayer> player;
  {
    const auto hold = HoldSetupLock();
    // From here on the audio step sees no player, while the object lives on in the local pointer,
    // so the hook still runs before the decks go.
    player = std::move(m_player);
  }
  if (const PlayerReleaseHook hook = g_playerReleaseHook.load(); hook && player) hook();
  // Deleted outside the lock: its loader thread may wait for it.
  player.reset();
}

IPlayEngine* CTessoMain::Engine() const {
  IPlaybackServices* playback = GetPlaybackServices();
  return playback ? playback->GetPlayEngine() : nullptr;
}

bool CTessoMain::RequestUnitMode(int mode) {
  IPlayEngine* engine = Engine();
  // An engine that is rendering offline is refused like a missing one, and the caller gets false
  // for both.
  if (!engine || engine->IsOffline()) return false;
  engine->RequestUnitMode(mode);
  return true;
}

ISetupPlaylist* CTessoMain::GetSetupPlaylist(int listId) const {
  switch (listId) {
    case kExplorerList:
    case kDatabaseList:
    case kWebRadioExplorerList:
      return m_explorerPlaylist.get();
    case kAlbumList:
      return m_albumPlaylist.get();
    default:
      return nullptr;
  }
}

ISetupPlaylist* CTessoMain::GetPlayerPlaylist() const { return m_player ? m_player->GetActivePlaylist() : nullptr; }

CTessoSetup* CTessoMain::GetSetup(int index) const { return m_player ? m_player->GetDeck(index) : nullptr; }

int CTessoMain::FindLoadedSong() const {
  for (int i = 0; m_player && i < 2; ++i)
    if (m_player->IsDeckActive(i)) return i;
  return -1;
}

CTessoSetup* CTessoMain::GetFirstMarkedSetup() const {
  // The mask is read once, so both tests see the same state. Only bits 0 and 1 count here: a mask
  // of 6 gives setup 1.
  const DWORD mask = m_setupMask.load();
  for (int i = 0; i < 2; ++i)
    if (mask & (1u << i)) return GetSetup(i);
  return nullptr;
}

// The fade timer runs for the crossfade time the decks were given.
int CTessoMain::GetCrossfadeLength() const { return m_player ? static_cast<int>(m_fadeTimer.GetDuration()) : 0; }

// A deck counts while its song is not stopped.
int CTessoMain::CountLoadedSetups() const {
  int loaded = 0;
  for (int i = 0; i < 2; ++i) loaded += m_player && m_player->IsDeckActive(i);
  return loaded;
}

bool CTessoMain::StoreVideoSetupsInAlbum(const std::vector<CEffectSetupRecord>& layers) {
  if (!m_player || m_player->GetPlayerList() != kAlbumList) return false;
  bool stored = false;
  for (int i = 0; i < 2; ++i)
    if (m_player->IsDeckActive(i)) stored = m_player->StoreDeckVideoSlots(i, layers);
  return stored;
}

bool CTessoMain::GetLoadedVideo(CFileInfo& out) const {
  bool found = false;
  for (int i = 0; i < 2; ++i)
    if (m_player && m_player->IsDeckVideo(i) && m_player->GetDeckVideoRecord(i, out)) found = true;
  return found;
}

bool CTessoMain::IsVideoLoaded() const {
  for (int i = 0; i < 2; ++i)
    if (m_player && m_player->IsDeckVideo(i)) return true;
  return false;
}

void CTessoMain::StopLoadedVideos() {
  for (int i = 0; i < 2; ++i)
    if (m_player && m_player->IsDeckVideo(i)) m_player->StopDeck(i, -1);
}

CRV_RVTLCBaseListbox* CTessoMain::GetListbox(int listId) const {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (!window || !window->GetSafeHwnd()) return nullptr;
  return window->GetListbox(listId);
}

void CTessoMain::SetSetupMark(int index, bool on) {
  // The mask has 32 bits, and a shift by 32 or more would be undefined.
  if (index < 0 || index > 31) return;
  const DWORD bit = 1u << index;
  DWORD old = m_setupMask.load();
  DWORD wanted = 0;
  // A failed exchange reloads old, and the loop works out wanted again, so a bit that another
  // thread changed meanwhile is not lost. A bit already in the wanted state leaves early and posts
  // no refresh.
  do {
    wanted = on ? (old | bit) : (old & ~bit);
    if (wanted == old) return;
  } while (!m_setupMask.compare_exchange_weak(old, wanted));
  // The rendering engine marks setups from its own thread: the displays are
  // refreshed on the GUI thread.
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd())
    window->PostMessage(kRefreshSetupMessage, 0, static_cast<LPARAM>(index));
}

bool CTessoMain::SetActiveListId(int listId) {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  // Without a window the new id is not stored either.
  if (!window || !window->GetSafeHwnd()) return false;
  const bool changed = listId != m_activeListId;
  if (changed) {
    m_activeListId = listId;
    OutputDebugString(("controller: list " + std::to_string(listId) + " is the active list\n").c_str());
  }
  window->SetActiveListLabel(listId);
  window->UpdateListButtonsFromActive();
  window->PostMessage(kRefreshSetupMessage, 1, static_cast<LPARAM>(-1));
  return changed;
}

void CTessoMain::SetCrossfadeLength(int milliseconds) {
  // Negative lengths become 0 before the cast; as a UINT, -1 would be a fade of about 49 days.
  m_fadeTimer.SetDuration(static_cast<UINT>(std::max(milliseconds, 0)));
  if (m_player) m_player->SetCrossfadeTime(std::max(milliseconds, 0));
  ForEachLocked([this](ITessoMainListener* listener) { listener->OnCrossfadeLengthChanged(this); });
}

// Without setups or a crossfade time no crossfade runs, so every setup
// counts as faded in.
int CTessoMain::StepCrossfade(int index) {
  if (!GetSetup(index) || m_fadeTimer.GetDuration() == 0) return 1;
  const float progress = m_fadeTimer.GetProgress(Engine());
  // Rounded to the nearest step: progress 0.25 gives 32 for deck 0, and the mirrored 94 for deck
  // 1.
  int value = static_cast<int>(progress * kCrossfaderEnd + 0.5f);
  if (index == 1) value = kCrossfaderEnd - value;
  // Steps come more often than the value changes, so an equal value is not sent again.
  if (value != m_lastSentCrossfader) {
    m_lastSentCrossfader = value;
    // The crossfader follows the fade, so that what is applied again
    // later is where the fade left it.
    m_crossfader = value;
    // A MIDI control change for controller 16 on the first channel, with the value in the third
    // byte: 32 is sent as 0x2010B0. The highest value, 126, fits the seven data bits.
    DispatchMidiEvent(kFirstSongType + 1, 0xB0u + (16u << 8) + (static_cast<DWORD>(value) << 16),
                      Engine() ? Engine()->GetEngineTime() : 0);
  }
  return m_fadeTimer.IsFinished() ? 1 : 0;
}

void CTessoMain::SetCrossfader(int position) {
  position = std::clamp(position, 0, kCrossfaderEnd);
  // The exchange stores the position and returns the old one in a single step, so an unchanged
  // position does not reach the engine.
  if (position == m_crossfader.exchange(position)) return;
  ApplyCrossfader();
}

void CTessoMain::ApplyCrossfader() {
  if (IPlayEngine* engine = Engine()) engine->SetCrossfade(m_crossfader.load());
}

// The slideshow counts down after the playlist player's step.
void CTessoMain::OnAudioTick(int frames) {
  // Held to the end, so neither player can be taken away halfway through the step.
  const auto hold = HoldSetupLock();
  if (m_player) {
    WindSetups();
    m_player->OnAudioBlock(frames, m_playMode);
  }
  if (m_slideshow) m_slideshow->OnAudioBlock(frames);
}

DWORD CTessoMain::RenderAudio(void* buffer, DWORD bytes) {
  IPlayEngine* engine = Engine();
  auto* out = static_cast<unsigned char*>(buffer);
  constexpr DWORD kFrameBytes = 4;
  const int block = engine ? engine->GetExportBlockFrames() : 0;
  // Nothing can be rendered, so the whole request is reported as unfilled.
  if (!out || block <= 0) return bytes;
  // An engine block of 256 frames limits a chunk to 1024 bytes; from 441 frames on, the limit of
  // 1764 applies.
  const DWORD most = std::min<DWORD>(kRenderChunkBytes, static_cast<DWORD>(block) * kFrameBytes);
  DWORD filled = 0;
  while (bytes - filled >= kFrameBytes && engine->IsPlaylistRendering()) {
    // Rounded down to whole frames. A request of 4098 bytes takes chunks of 1764, 1764 and 568,
    // and 2 bytes stay unfilled.
    const DWORD chunk = std::min(most, (bytes - filled) / kFrameBytes * kFrameBytes);
    const int frames = static_cast<int>(chunk / kFrameBytes);
    // The pump's step, with the block mixed before anyone moves the decks.
    const auto hold = HoldSetupLock();
    OnAudioTick(frames);
    // The player ended the playlist in this step: nothing more sounds.
    if (!engine->IsPlaylistRendering()) break;
    if (!engine->RenderExportBlock(frames, reinterpret_cast<int16_t*>(out + filled))) break;
    filled += chunk;
    // A playlist whose next song cannot play leaves both decks idle, and
    // the player would never end the render.
    const bool idle = !m_player || (!m_player->IsDeckActive(0) && !m_player->IsDeckActive(1));
    // Kept in a member so that an idle stretch adds up across calls; one active block sets it back
    // to 0. In blocks of 441 frames, the 301st idle one in a row passes the limit of 132300.
    m_renderIdleFrames = idle ? m_renderIdleFrames + frames : 0;
    if (m_renderIdleFrames > kMostIdleRenderFrames) break;
  }
  return bytes - filled;
}

void CTessoMain::DispatchMidiEvent(int type, DWORD message, LONGLONG dueTime) {
  const int song = type - kFirstSongType;
  if (song < 0 || song >= kSongTypes) return;
  // The route is loaded once into a local, so a withdrawal between the test and the call cannot
  // turn it into null. Whoever registered the route must still keep the object alive during the
  // call.
  if (IMidiEventDispatch* route = m_songRoutes[song].load()) route->DispatchMidiEvent(type, message, dueTime);
}

void CTessoMain::SetSongEventRoute(int song, IMidiEventDispatch* route) {
  if (song >= 0 && song < kSongTypes) m_songRoutes[song].store(route);
}

namespace {
std::atomic<CTessoMain::OwnSongRoute> g_ownSongRoute{nullptr};

IMidiEventDispatch* ShownOwnSong() {
  const CTessoMain::OwnSongRoute route = g_ownSongRoute.load();
  return route ? route() : nullptr;
}
}  // namespace

void CTessoMain::SetOwnSongRoute(OwnSongRoute route) { g_ownSongRoute.store(route); }

void CTessoMain::SetPlayerReleaseHook(PlayerReleaseHook hook) { g_playerReleaseHook.store(hook); }

void CTessoMain::PassVideoNote(int song, int slot, DWORD message, BOOL on) {
  IMidiEventDispatch* route = ShownOwnSong();
  // The song index matters only for this fallback, so it is checked here and not when the engine's
  // own song takes the note.
  if (!route && song >= 0 && song < kSongTypes) route = m_songRoutes[song].load();
  if (route) route->OnVideoNote(message, slot, song, on);
}

void CTessoMain::DispatchSongInput(int song, DWORD event, LONGLONG time, bool direct) {
  // The index is used unchecked, so callers must pass a valid song.
  IMidiEventDispatch* route = m_songRoutes[song].load();
  const int type = kFirstSongType + song;
  // A translation to 0 means the deck has nothing to play, and the dispatch below is skipped.
  const DWORD played = route && !direct ? route->TranslateMidiInput(type, event, time) : event;
  // The comparison with route keeps an event from sounding twice when the own song is also the
  // deck's route.
  if (played && route) route->DispatchMidiEvent(type, played, time);
  // The engine's own song, while shown, plays the event as it came.
  if (IMidiEventDispatch* own = ShownOwnSong(); own && own != route) own->DispatchMidiEvent(type, event, time);
}
