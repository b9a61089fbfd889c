/*
 * Shares the one video player among several songs' films by recording which object currently holds
 * it. Open takes the player unless another object's film is running, in which case the new film is
 * only measured. An object without the player stores its settings and answers from stored values,
 * and Start takes the player over and applies those settings again.
 */
#include "video/directshow/CSongVideoPlayer.h"

#include <mutex>
#include <string>

#include "platform/kernel/Errors.h"
#include "platform/media/MediaProbe.h"
#include "video/streams/IRVVideoStream.h"

namespace {

// Guards both variables below. It is released before any call into m_video, since those block on
// the player's thread.
std::mutex g_holderLock;
// The user whose film the shared player holds; not owned.
CSongVideoPlayer* g_holder = nullptr;
// The holder's film runs.
bool g_holderRuns = false;

// Which film the one player shows, and which are only measured while
// another runs, can be read off the log.
void LogHolder(const std::string& path, const char* what) {
  OutputDebugString(("video player: " + path + " " + what + "\n").c_str());
}

}  // namespace

CSongVideoPlayer::~CSongVideoPlayer() {
  std::lock_guard hold(g_holderLock);
  // g_holderRuns may stay true here: it is ignored without a holder, and each new holder resets
  // it.
  if (g_holder == this) g_holder = nullptr;
}

bool CSongVideoPlayer::HoldsPlayer() const {
  std::lock_guard hold(g_holderLock);
  return g_holder == this;
}

HRESULT CSongVideoPlayer::Open(const char* path) {
  m_path = path ? path : "";
  // -1 means not set, so TakePlayer leaves that setting alone. Volume and target window carry over
  // from the previous film.
  m_startMs = m_stopMs = m_positionMs = -1;
  m_rate = 1.0;
  bool otherRuns = false;
  {
    std::lock_guard hold(g_holderLock);
    // A holder that is not running loses the player here and gets it back through its own Start.
    otherRuns = g_holder && g_holder != this && g_holderRuns;
    if (!otherRuns) {
      g_holder = this;
      g_holderRuns = false;
    }
  }
  if (!otherRuns) {
    LogHolder(m_path, "opens in the player");
    return m_video.InitVideoStream(m_path.c_str());
  }
  // The running film keeps the player: this one is measured only.
  LogHolder(m_path, "is measured only: another film runs in the player");
  platform::MediaProbeResult probe;
  if (!platform::ProbeMediaFile(m_path.c_str(), probe) || !probe.hasVideo || probe.width <= 0 || probe.height <= 0)
    return E_FAIL;
  m_width = probe.width;
  m_height = probe.height;
  // Corrects the width for non-square pixels: 720 by 576 at 16:9 gives 16 * 576 / 9 = 1024. The
  // wide type keeps the product from overflowing.
  if (probe.aspectX > 0 && probe.aspectY > 0)
    m_width = static_cast<int>(static_cast<LONGLONG>(probe.aspectX) * m_height / probe.aspectY);
  // 44.1 samples per millisecond, multiplied before dividing to keep whole-number precision: 2000
  // ms gives 88200.
  m_lengthSamples = probe.durationMs > 0 ? probe.durationMs * 441 / 10 : 0;
  return S_OK;
}

bool CSongVideoPlayer::TakePlayer() {
  {
    std::lock_guard hold(g_holderLock);
    if (g_holder == this) return true;
    g_holder = this;
    g_holderRuns = false;
  }
  LogHolder(m_path, "takes the player back");
  if (m_path.empty() || FAILED(m_video.InitVideoStream(m_path.c_str()))) return false;
  // Settings follow the opening because they apply to the opened film. The range precedes the
  // position, as SetPositions discards any older position.
  if (m_volumeSet) m_video.SetVolume(m_volume);
  if (m_startMs >= 0) m_video.SetPositions(m_startMs, m_stopMs);
  if (m_positionMs >= 0) m_video.SetPosition(m_positionMs);
  if (m_rate != 1.0) m_video.SetPlaybackRate(m_rate);
  if (m_target) m_video.SetHwnd(m_target);
  return true;
}

void CSongVideoPlayer::GetFrameSize(int& width, int& height) {
  width = height = 0;
  if (!HoldsPlayer()) {
    width = m_width;
    height = m_height;
    return;
  }
  RVVideoStreamInfo info;
  if (FAILED(m_video.GetStreamInfo(&info))) return;
  width = info.width;
  height = info.height;
}

LONGLONG CSongVideoPlayer::GetLengthSamples() {
  return HoldsPlayer() ? m_video.GetFileLenInSamples() : m_lengthSamples;
}

BOOL CSongVideoPlayer::Start() {
  if (!TakePlayer()) return FALSE;
  const BOOL started = m_video.Start();
  std::lock_guard hold(g_holderLock);
  // Another object may have taken the player during Start, and its flag must not be overwritten.
  if (g_holder == this) g_holderRuns = started != FALSE;
  return started;
}

BOOL CSongVideoPlayer::Pause() {
  if (!HoldsPlayer()) return TRUE;
  {
    std::lock_guard hold(g_holderLock);
    g_holderRuns = false;
  }
  return m_video.Pause();
}

BOOL CSongVideoPlayer::Stop() {
  // Recorded even without the player, so a later takeover begins at the start.
  m_positionMs = 0;
  if (!HoldsPlayer()) return TRUE;
  {
    std::lock_guard hold(g_holderLock);
    g_holderRuns = false;
  }
  return m_video.Stop();
}

BOOL CSongVideoPlayer::SetPosition(LONGLONG milliseconds) {
  m_positionMs = milliseconds;
  return HoldsPlayer() ? m_video.SetPosition(milliseconds) : TRUE;
}

BOOL CSongVideoPlayer::SetPositions(LONGLONG startMs, LONGLONG stopMs) {
  m_startMs = startMs;
  m_stopMs = stopMs;
  // A new range replaces any position asked for earlier.
  m_positionMs = -1;
  return HoldsPlayer() ? m_video.SetPositions(startMs, stopMs) : TRUE;
}

BOOL CSongVideoPlayer::SetRate(double rate) {
  m_rate = rate;
  return HoldsPlayer() ? m_video.SetPlaybackRate(rate) : TRUE;
}

// Not stored for a later takeover, hence FALSE without the player.
BOOL CSongVideoPlayer::SetFastPlay(int mode) { return HoldsPlayer() ? m_video.SetFastPlay(mode) : FALSE; }

double CSongVideoPlayer::GetPositionPercent() { return HoldsPlayer() ? m_video.GetCurrentPositionInPercent() : 0.0; }

void CSongVideoPlayer::SetVolume(float factor) {
  m_volume = factor;
  // Lets TakePlayer tell a chosen volume from one never set.
  m_volumeSet = true;
  if (HoldsPlayer()) m_video.SetVolume(factor);
}

void CSongVideoPlayer::SetTarget(HWND window) {
  m_target = window;
  if (HoldsPlayer()) m_video.SetHwnd(window);
}

HWND CSongVideoPlayer::GetTarget() { return HoldsPlayer() ? m_video.GetHwnd() : m_target; }

BOOL CSongVideoPlayer::GetUnusedBorders(RECT* first, RECT* second) {
  if (HoldsPlayer()) return m_video.GetUnusedBorders(first, second);
  return ISongVideoPlayer::GetUnusedBorders(first, second);
}
