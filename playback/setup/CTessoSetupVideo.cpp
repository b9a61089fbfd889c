// A song setup's own video: a file played by the video player (the
// playlist player's video songs), its picture painted into the window the
// caller names, under the setup mutex.

#include <algorithm>
#include <cstring>
#include <mutex>

#include "playback/service/IPlaybackController.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "platform/kernel/Kernel.h"

using namespace songslot;
namespace pfr = PlayerFileRecord;

namespace songvideo {

namespace {
// Guards both the player factory and the slot callbacks below.
std::mutex g_factoryLock;
PlayerFactory g_factory;
}  // namespace

void SetPlayerFactory(PlayerFactory factory) {
  std::lock_guard hold(g_factoryLock);
  g_factory = std::move(factory);
}

// The factory runs with the lock held, and this mutex is not recursive: a factory must not call
// the functions here that take it. Without a factory the result is null, and OpenVideo gives up.
std::unique_ptr<ISongVideoPlayer> MakePlayer() {
  std::lock_guard hold(g_factoryLock);
  return g_factory ? g_factory() : nullptr;
}

namespace {
SlotSources g_slotSources;
}  // namespace

void SetSlotSources(SlotSources sources) {
  std::lock_guard hold(g_factoryLock);
  g_slotSources = std::move(sources);
}

// The callback is copied under the lock and called outside it, so it may take long or use these
// functions itself. With no callback set, the slot counts as not opened.
bool OpenSlotSource(CTessoSetup& song, int slot, const std::string& path) {
  decltype(g_slotSources.open) open;
  {
    std::lock_guard hold(g_factoryLock);
    open = g_slotSources.open;
  }
  return open && open(song, slot, path);
}

void CloseSlotSource(CTessoSetup& song, int slot) {
  decltype(g_slotSources.close) close;
  {
    std::lock_guard hold(g_factoryLock);
    close = g_slotSources.close;
  }
  // With no callback set there is nothing to close.
  if (close) close(song, slot);
}

}  // namespace songvideo

namespace {

// Part of the player's refusals that name a missing codec.
bool IsCodecError(HRESULT result) {
  const auto code = static_cast<uint32_t>(result);
  // These codes are positive, so FAILED lets them pass as successes. OpenVideo therefore asks
  // both.
  return code == 262722 || code == 262743 || code == 262744 || code == 262746;
}

}  // namespace

// Lets go of the old video first, so each failure leaves the setup with none, but the song record
// is overwritten only after the new file has opened. The setup mutex is held throughout, and no
// other thread finds a half-changed player. Playing is left to StartVideo.
int CTessoSetup::OpenVideo(const uint8_t* storedRecord) {
  if (!storedRecord) return 0;
  std::lock_guard hold(m_mutex);
  m_videoPlayer.reset();
  m_videoActive = FALSE;
  if (GetInt(storedRecord, pfr::Type) == kRefusedVideoType) {
    OutputDebugString("Song setup: error 24, this kind of video is not played\n");
    return 0;
  }
  const std::string path = RecordPath(storedRecord);
  std::unique_ptr<ISongVideoPlayer> player = songvideo::MakePlayer();
  if (!player) return 0;
  const HRESULT result = player->Open(path.c_str());
  if (FAILED(result) || IsCodecError(result)) {
    // A video that cannot be played is reported, and the song keeps none.
    OutputDebugString(("Song setup: error " + std::to_string(IsCodecError(result) ? 31 : 22) + " opening " + path +
                       "\n").c_str());
    return 0;
  }
  m_videoPlayer = std::move(player);
  m_videoActive = TRUE;
  std::memcpy(m_songRecord, storedRecord, sizeof m_songRecord);
  TerminateRecordTexts(m_songRecord);
  const LONGLONG in = GetInt64(storedRecord, pfr::InMarker);
  const LONGLONG out = GetInt64(storedRecord, pfr::EndPosition);
  LONGLONG length = GetInt64(storedRecord, pfr::LengthSamples);
  // A record without a length takes the player's.
  if (length <= 0) length = m_videoPlayer->GetLengthSamples();
  if (in > 0 || out > 0) {
    // Between the in and out markers.
    m_videoPlayer->SetPositions(in * 1000 / 44100, out > 0 ? out * 1000 / 44100 : length * 1000 / 44100);
    SetInt64(m_slots[kAudioTrackSlot].fileRecord, pfr::InMarker, in);
    SetInt64(m_slots[kAudioTrackSlot].fileRecord, pfr::EndPosition, out);
  }
  SetInt64(m_songRecord, pfr::LengthSamples, length);
  SetInt(m_songRecord, pfr::Type, 9);
  if (m_songRecord[pfr::DisplayName] == 0) {
    // A record without a name shows the file's, the part after the last slash of either kind.
    const size_t slash = path.find_last_of("\\/");
    SetText(m_songRecord, pfr::DisplayName, pfr::PathSize, slash == std::string::npos ? path : path.substr(slash + 1));
  }
  if (m_sequencer) {
    // The sequencer keeps time for a video song too, so it needs the video's length and a start at
    // 0.
    m_sequencer->SetSongEnd(length);
    m_sequencer->SetPosition(0);
  }
  return 1;
}

namespace {

// A deck whose own player shows its film is marked in the controller: the
// video windows then take the player's picture instead of the engine's.
void MarkDeckForVideo(const CTessoSetup* setup, int song, bool on) {
  IPlaybackController* controller = playback::GetController();
  if (song < 0 || song > 1 || !controller) return;
  // Only the setup that now sits on the deck may change its mark; another one with the same song
  // number leaves it alone. Songs other than 0 and 1 have no mark.
  if (controller->GetSetup(song) == setup) controller->SetSetupMark(song, on);
}

}  // namespace

// Does nothing harmful when no video is open, so LoadFile calls it for every file. The window is
// forgotten here, whereas OpenVideo keeps it for StartVideo.
void CTessoSetup::CloseVideo() {
  std::lock_guard hold(m_mutex);
  if (m_videoPlayer) MarkDeckForVideo(this, m_songNumber, false);
  m_videoPlayer.reset();
  m_videoActive = FALSE;
  m_videoTarget = nullptr;
}

// Both sizes are 0 without a player. TRUE means that both are above 0, so a caller may divide by
// them.
BOOL CTessoSetup::GetVideoFrameSize(int& width, int& height) {
  width = height = 0;
  std::lock_guard hold(m_mutex);
  if (!m_videoPlayer) return FALSE;
  m_videoPlayer->GetFrameSize(width, height);
  return width > 0 && height > 0;
}

// Both rectangles are emptied first, so a caller without a video gets no borders. The player's
// target is changed only for a different window, and m_videoTarget keeps its value.
void CTessoSetup::PaintVideo(HWND window, RECT* first, RECT* second) {
  std::lock_guard hold(m_mutex);
  if (first) *first = RECT{};
  if (second) *second = RECT{};
  if (!m_videoPlayer) return;
  if (m_videoPlayer->GetTarget() != window) m_videoPlayer->SetTarget(window);
  m_videoPlayer->GetUnusedBorders(first, second);
}

void CTessoSetup::SetVideoVolume(float factor) {
  std::lock_guard hold(m_mutex);
  if (m_videoPlayer) m_videoPlayer->SetVolume(factor);
}

// Waits no longer than waitMs for the setup. Returns 1 only if the window changed; 0 stands for a
// busy setup, no video or the same window.
int CTessoSetup::SetVideoTarget(HWND window, DWORD waitMs) {
  if (!m_mutex.try_lock_for(std::chrono::milliseconds(waitMs))) return 0;
  // The mutex is already held by the successful try; adopt_lock only makes sure it is released on
  // each return.
  std::lock_guard hold(m_mutex, std::adopt_lock);
  if (!m_videoPlayer || window == m_videoTarget) return 0;
  m_videoTarget = window;
  m_videoPlayer->SetTarget(window);
  return 1;
}

void CTessoSetup::StartVideo() {
  std::lock_guard hold(m_mutex);
  if (!m_videoPlayer) return;
  // Volume and window are set before the player starts, so the first sound and picture already use
  // them.
  if (m_engine) m_videoPlayer->SetVolume(m_engine->GetUnitVolume(0));
  if (m_videoTarget) m_videoPlayer->SetTarget(m_videoTarget);
  m_videoPlayer->Start();
  MarkDeckForVideo(this, m_songNumber, true);
}

void CTessoSetup::StopVideo() {
  std::lock_guard hold(m_mutex);
  if (!m_videoPlayer) return;
  m_videoPlayer->Stop();
  MarkDeckForVideo(this, m_songNumber, false);
}

void CTessoSetup::PauseVideo(BOOL playing) {
  std::lock_guard hold(m_mutex);
  if (!m_videoPlayer) return;
  // Start also resumes a paused player.
  if (playing) m_videoPlayer->Start();
  else m_videoPlayer->Pause();
}

void CTessoSetup::SeekVideo(LONGLONG songFrames) {
  std::lock_guard hold(m_mutex);
  // Frame 2646000 is 60000 ms.
  if (m_videoPlayer) m_videoPlayer->SetPosition(songFrames * 1000 / 44100);
}

void CTessoSetup::SetVideoRate(double rate) {
  std::lock_guard hold(m_mutex);
  if (m_videoPlayer) m_videoPlayer->SetRate(rate);
}
