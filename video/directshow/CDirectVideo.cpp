/*
 * Plays a media file by joining a frame decoder, a sound device and a clock. The position is a
 * stored start plus the time run since then, or the sound device's position while it plays. Each
 * transport change therefore first fixes the position, then changes the state or rate, then lets
 * the sound follow. Painting asks the clock for the frame due, decodes it if it is not already
 * held, and draws it into the rectangle that SetHostWindow laid out. Opening begins with Close, so
 * nothing of the previous file remains.
 */
#include "video/directshow/CDirectVideo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/dib/DibUtility.h"
#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/media/MciSoundDevice.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/user/User.h"

namespace {

constexpr LONGLONG kUnitsPerMs = 10000;
constexpr LONGLONG kJumpBack = 100000000;  // 10 s in 100-ns units
// In hundredths of a decibel, so this is -100 dB, the floor for all volumes here.
constexpr LONG kSilentVolume = -10000;

}  // namespace

HRESULT CDShowStream::Start(DWORD, void*, void*) {
  if (!(m_flags & kOpen)) return VIDEO_E_NOTSTARTED;
  if (!RunGraph()) return E_FAIL;
  m_flags |= kRunning;
  return S_OK;
}

HRESULT CDShowStream::Stop() {
  if (!(m_flags & kRunning)) return VIDEO_E_NOTSTARTED;
  StopGraph();
  m_flags &= ~kRunning;
  return S_OK;
}

void CDShowStream::Reset() {
  m_flags = 0;
  m_rate = 1.0;
  m_frameRate = 25.0;
  m_width = 320;
  m_height = 240;
}

// Compares the width the picture would have at full client height with the client's width. A
// 1920x1080 source in 800x600 would need 1066, so it takes the full width instead: height 450, top
// 75, strips 0 to 75 and 525 to 600. A 640x480 source in 1920x1080 needs 1440 and gets strips of
// 240 at the sides. An odd spare pixel goes to the second strip.
TLetterbox ComputeLetterbox(int clientWidth, int clientHeight, int sourceWidth, int sourceHeight) {
  TLetterbox box;
  const RECT client{0, 0, clientWidth, clientHeight};
  box.picture = box.first = box.second = client;
  // Without a usable size all three rectangles stay the whole client area, and the divisions below
  // are avoided.
  if (sourceWidth <= 0 || sourceHeight <= 0 || clientWidth <= 0 || clientHeight <= 0) return box;
  const LONGLONG fullHeightWidth = static_cast<LONGLONG>(clientHeight) * sourceWidth / sourceHeight;
  if (fullHeightWidth > clientWidth) {
    const auto height = static_cast<LONG>(static_cast<LONGLONG>(clientWidth) * sourceHeight / sourceWidth);
    const LONG top = (clientHeight - height) / 2;
    box.picture = {0, top, clientWidth, top + height};
    box.first.bottom = top;
    box.second.top = top + height;
  } else {
    const auto width = static_cast<LONG>(fullHeightWidth);
    const LONG left = (clientWidth - width) / 2;
    box.picture = {left, 0, left + width, clientHeight};
    box.first.right = left;
    box.second.left = left + width;
  }
  return box;
}

CDirectVideo::CDirectVideo(HWND host, bool correctAspect, int dvResolution)
    : m_host(host), m_correctAspect(correctAspect), m_dvResolution(dvResolution) {}

CDirectVideo::~CDirectVideo() { Close(); }

HRESULT CDirectVideo::Open(LPCSTR path, LONG*, LONG*) {
  const HRESULT result = OpenWithFormat(path, MEDIASUBTYPE_RGB24, 0);
  // This code has the form of a success value, so FAILED would let it pass. It marks a file
  // without a usable picture, which OpenWithFormat still opens for its sound.
  if (result == kVideoNotRendered) return E_FAIL;
  return FAILED(result) ? result : S_OK;
}

HRESULT CDirectVideo::OpenWithFormat(LPCSTR path, REFGUID, DWORD) {
  Close();
  platform::MediaProbeResult probe;
  if (!path || !platform::ProbeMediaFile(path, probe)) return E_FAIL;
  // An unknown length is stored as 0, which the position code takes as no known end.
  m_duration = probe.durationMs > 0 ? probe.durationMs * kUnitsPerMs : 0;
  HRESULT result = S_OK;
  if (!probe.hasVideo || probe.width <= 0 || probe.height <= 0) {
    result = kVideoNotRendered;
  } else {
    m_sourceWidth = m_width = probe.width;
    m_sourceHeight = m_height = probe.height;
    m_aspectX = probe.aspectX;
    m_aspectY = probe.aspectY;
    if (probe.framesPerSecond > 0) m_frameRate = probe.framesPerSecond;
    m_shownFrame = -1;
    m_reader = std::make_unique<platform::VideoFrameReader>();
    m_reader->SetDvLowres(GetDvLowres());
    // A decoder that cannot open the file does not fail the call. Paint then finds no reader and
    // writes the line naming the film.
    if (!m_reader->Open(path)) m_reader.reset();
  }
  if (probe.hasAudio) {
    m_sound = std::make_unique<platform::media::MciSoundDevice>();
    // A sound that cannot be played leaves the picture on the wall clock.
    if (m_sound->Open(path) != 0) m_sound.reset();
    else m_sound->SetVolume(m_volume);
  }
  m_flags |= kOpen;
  m_path = path;
  m_stopPosition = m_duration;
  return result;
}

HRESULT CDirectVideo::Close() {
  // Stopping comes first because it asks the sound for its position and then silences it. It also
  // stores a position, so m_position is cleared only afterwards.
  StopGraph();
  m_sound.reset();
  m_reader.reset();
  m_shownFrame = -1;
  m_duration = 0;
  m_path.clear();
  m_sourceWidth = m_sourceHeight = 0;
  m_aspectX = m_aspectY = 0;
  m_position = m_stopPosition = 0;
  Reset();
  return S_OK;
}

void CDirectVideo::ShownSize(LONG& width, LONG& height) const {
  width = m_sourceWidth;
  height = m_sourceHeight;
  // Cross-multiplying compares the ratios without rounding. At 4:3 a 640x480 picture matches and
  // stays; a 720x576 picture marked 16:9 becomes 16 * 576 / 9 = 1024 wide. The height is kept in
  // both cases.
  if (m_correctAspect && m_aspectX > 0 && m_aspectY > 0 &&
      static_cast<LONGLONG>(m_aspectX) * height != static_cast<LONGLONG>(m_aspectY) * width)
    width = static_cast<LONG>(static_cast<LONGLONG>(m_aspectX) * height / m_aspectY);
}

HRESULT CDirectVideo::GetStreamInfo(RVVideoStreamInfo* info) {
  if (!info) return E_POINTER;
  *info = RVVideoStreamInfo();
  ShownSize(info->width, info->height);
  info->frameRate = 25.0;
  return S_OK;
}

HRESULT CDirectVideo::GetFrame(int, LONGLONG*, void*, BITMAPINFOHEADER**) { return E_FAIL; }

HRESULT CDirectVideo::GetLength(int which, int units, LONGLONG* value) {
  if (!value || which != 2 || !(m_flags & kOpen)) return E_FAIL;
  // The units are whole seconds, milliseconds and 100-ns steps. A film of 12.5 s gives 12, 12500
  // and 125000000.
  switch (units) {
    case 1: *value = m_duration / 10000000; return S_OK;
    case 2: *value = m_duration / kUnitsPerMs; return S_OK;
    case 3: *value = m_duration; return S_OK;
    default: return E_FAIL;
  }
}

HRESULT CDirectVideo::GetInfo(RVVideoModuleInfo*) { return E_FAIL; }

bool CDirectVideo::PlaysSound() const {
  return m_sound && m_sound->GetMode() == platform::media::MciSoundDevice::Mode::kPlaying;
}

// Reads the state, rate and position, so callers must set these first. A still or rate-changed
// player only stops the sound; otherwise playback starts afresh from m_position.
void CDirectVideo::FollowWithSound() {
  if (!m_sound) return;
  if (m_state != State::kRunning || m_rate != 1.0) {
    m_sound->Stop();
    return;
  }
  // Both ends are kept within the sound, which may be shorter than the film. Without a stop
  // position the end is passed as -1.
  const LONGLONG from = std::clamp<LONGLONG>(m_position / kUnitsPerMs, 0, m_sound->Length());
  const LONGLONG to = m_stopPosition > 0 ? std::clamp<LONGLONG>(m_stopPosition / kUnitsPerMs, from, m_sound->Length())
                                         : -1;
  m_sound->Play(from, to, false);
  // The picture's clock starts with the sound.
  m_runStart = std::chrono::steady_clock::now();
}

// While running, the sound device leads if it is playing. When the sound ends before the picture,
// the wall clock carries on from the same start. A start at 2 s and 3 s of running at double rate
// give 2 + 3 * 2 = 8 s. A set stop position caps either result.
LONGLONG CDirectVideo::GetCurrentPosition() {
  if (m_state != State::kRunning) return m_position;
  if (PlaysSound()) {
    const LONGLONG position = m_sound->Position() * kUnitsPerMs;
    return m_stopPosition > 0 ? std::min(position, m_stopPosition) : position;
  }
  const auto elapsed = std::chrono::steady_clock::now() - m_runStart;
  const auto units = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
  const LONGLONG position = m_position + static_cast<LONGLONG>(static_cast<double>(units) * m_rate);
  return m_stopPosition > 0 ? std::min(position, m_stopPosition) : position;
}

void CDirectVideo::Seek(LONGLONG position100ns) {
  m_position = std::clamp<LONGLONG>(position100ns, 0, m_duration > 0 ? m_duration : position100ns);
  // The clock restarts together with the position; otherwise the time already run would be added
  // to the new place.
  m_runStart = std::chrono::steady_clock::now();
  if (m_state == State::kRunning) FollowWithSound();
}

bool CDirectVideo::RunGraph() {
  if (!(m_flags & kOpen)) return false;
  // Running an already running player changes nothing, so neither its clock nor its sound jumps.
  if (m_state != State::kRunning) {
    m_runStart = std::chrono::steady_clock::now();
    m_state = State::kRunning;
    FollowWithSound();
  }
  return true;
}

bool CDirectVideo::StopGraph() {
  // The position must be taken while the state still says running. Once stopped,
  // GetCurrentPosition returns the stored value, and the time played since the last start would be
  // lost.
  m_position = GetCurrentPosition();
  m_state = State::kStopped;
  FollowWithSound();
  return true;
}

BOOL CDirectVideo::Run() {
  m_notStarted = false;
  // Lays the picture out again, which is needed after StopPlayback has emptied its rectangle.
  if (m_host) SetHostWindow(m_host);
  // The state changes at once here; a player that changed it later would
  // be waited for at most kStateWaitMs.
  return RunGraph() ? TRUE : FALSE;
}

BOOL CDirectVideo::Pause() {
  m_position = GetCurrentPosition();
  m_state = State::kPaused;
  FollowWithSound();
  return TRUE;
}

BOOL CDirectVideo::StopPlayback() {
  StopGraph();
  // Rewinding follows the stop, because StopGraph stores the position reached and would undo an
  // earlier rewind.
  Seek(0);
  // With an empty rectangle Paint draws no picture until SetHostWindow sets it again.
  m_picture = {};
  return TRUE;
}

BOOL CDirectVideo::SetPosition(LONGLONG milliseconds) {
  if (!(m_flags & kOpen)) return FALSE;
  Seek(milliseconds * kUnitsPerMs);
  return TRUE;
}

BOOL CDirectVideo::SetPositions(LONGLONG startMs, LONGLONG stopMs) {
  if (!(m_flags & kOpen)) return FALSE;
  Seek(startMs * kUnitsPerMs);
  m_stopPosition = stopMs * kUnitsPerMs;
  return TRUE;
}

// A negative mode jumps back 10 s and keeps the rate: from 25 s to 15 s, from 4 s to the start.
// Mode 1 doubles the rate, and the others return to normal speed.
BOOL CDirectVideo::SetFastPlay(int mode) {
  if (!(m_flags & kOpen)) return FALSE;
  if (mode < 0) {
    const LONGLONG now = GetCurrentPosition();
    Seek(now > kJumpBack ? now - kJumpBack : 0);
    return TRUE;
  }
  return SetPlaybackRate(mode == 1 ? 2.0 : 1.0);
}

BOOL CDirectVideo::SetPlaybackRate(double rate) {
  if (!std::isfinite(rate) || rate <= 0) return FALSE;
  // The position so far counts at the old rate.
  m_position = GetCurrentPosition();
  m_runStart = std::chrono::steady_clock::now();
  const bool changed = rate != m_rate;
  m_rate = rate;
  // Setting the rate already in use leaves the sound alone, so it does not restart audibly.
  if (changed) FollowWithSound();
  return TRUE;
}

void CDirectVideo::SetVolume(float factor) {
  const float gain = std::isfinite(factor) ? std::max(factor, 0.0f) : 0.0f;
  // Turns a linear factor into hundredths of a decibel: 1 gives 0, 0.5 gives -602, 0.1 gives
  // -2000. Zero has no logarithm and takes the floor directly. The value is kept, so a sound
  // opened later starts with it.
  m_volume = gain > 0 ? static_cast<LONG>(std::lround(2000.0 * std::log10(gain))) : kSilentVolume;
  m_volume = std::max(m_volume, kSilentVolume);
  if (m_sound) m_sound->SetVolume(m_volume);
}

double CDirectVideo::GetCurrentPositionInPercent() {
  if (m_duration <= 0) return 0;
  // The division is done in whole numbers, so the result is a whole percent: 5 s of 15 s gives 33.
  return static_cast<double>(GetCurrentPosition() * 100 / m_duration);
}

// Counts at 44,100 samples a second whatever the file's own rate: 10,000,000 units * 441 / 100000
// = 44100.
LONGLONG CDirectVideo::GetFileLenInSamples() const { return m_duration * 441 / 100000; }

BOOL CDirectVideo::GetUnusedBorders(RECT* first, RECT* second) const {
  if (first) *first = m_firstBorder;
  if (second) *second = m_secondBorder;
  return !IsRectEmpty(&m_firstBorder);
}

void CDirectVideo::SetHostWindow(HWND host) {
  m_host = host;
  RECT client{};
  if (!host || !GetClientRect(host, &client)) {
    m_picture = m_firstBorder = m_secondBorder = {};
    return;
  }
  LONG width = 0, height = 0;
  ShownSize(width, height);
  // The layout is computed here and not while painting, so a host that changes its size needs this
  // call again.
  const TLetterbox box = ComputeLetterbox(client.right - client.left, client.bottom - client.top, width, height);
  m_picture = box.picture;
  m_firstBorder = box.first;
  m_secondBorder = box.second;
  InvalidateRect(host, nullptr, FALSE);
}

// At 25 frames a second, 1.03 s is 25.75 and shows frame 25. The small addition keeps a product
// that falls just short of a whole number by rounding from giving the frame before.
int64_t CDirectVideo::GetCurrentFrame() {
  // A frame starts at its own time.
  return static_cast<int64_t>(std::floor(static_cast<double>(GetCurrentPosition()) / 1e7 * m_frameRate + 1e-6));
}

bool CDirectVideo::IsMoving() {
  if (m_state != State::kRunning || !(m_flags & kOpen)) return false;
  const LONGLONG end = m_stopPosition > 0 ? m_stopPosition : m_duration;
  // With neither a stop position nor a known length there is no end to reach, and a running player
  // counts as moving.
  return end <= 0 || GetCurrentPosition() < end;
}

DWORD CDirectVideo::GetMillisecondsToNextFrame() {
  const LONGLONG position = GetCurrentPosition();
  const double frameUnits = 1e7 / m_frameRate;
  const double next = (static_cast<double>(GetCurrentFrame()) + 1) * frameUnits;
  // Film time is divided by the rate to get real time. At 25 frames a second and position
  // 1,100,000 the frame is 2 and the next starts at 1,200,000, so 10 ms remain, or 5 ms at double
  // rate.
  const double wall = (next - static_cast<double>(position)) / kUnitsPerMs / (m_rate > 0 ? m_rate : 1.0);
  // The lower bound keeps a caller's timer from getting 0, and the upper one limits the wait to a
  // second.
  return static_cast<DWORD>(std::clamp(std::ceil(wall), 1.0, 1000.0));
}

void CDirectVideo::Paint(HDC dc) {
  if (!dc) return;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (!IsRectEmpty(&m_firstBorder)) FillRect(dc, &m_firstBorder, black);
  if (!IsRectEmpty(&m_secondBorder)) FillRect(dc, &m_secondBorder, black);
  if (IsRectEmpty(&m_picture) || m_path.empty()) return;
  // The decoder's scaler fits the frame to the picture, so it is painted 1:1.
  const int width = m_picture.right - m_picture.left;
  const int height = m_picture.bottom - m_picture.top;
  bool shown = m_reader != nullptr;
  if (shown && (m_reader->GetOutputWidth() != width || m_reader->GetOutputHeight() != height)) {
    shown = m_reader->SetOutputSize(width, height);
    // The held bits have the old size, so the frame must be decoded again even if its number is
    // unchanged.
    m_shownFrame = -1;
  }
  if (shown) {
    const int64_t frame = GetCurrentFrame();
    // A repaint of the frame shown (an exposed window) needs no decoding,
    // and a decoder reading on would have to seek back for it.
    if (frame != m_shownFrame) {
      m_frameBits.resize(m_reader->GetFrameSize());
      // A picture that fell behind the clock (a loaded machine) catches it
      // up by dropping frames rather than showing each one late.
      m_shownFrame = m_reader->ReadFrameAtClock([this] { return GetCurrentFrame(); }, m_frameBits.data(),
                                                m_frameBits.size());
    }
    // A negative number means no frame was decoded. As positions give frame 0 or later, the next
    // paint differs from it and tries again.
    shown = m_shownFrame >= 0;
  }
  if (!shown) {
    PaintUndecodable(dc);
    return;
  }
  BITMAPINFO info{};
  InitDibHeader(&info.bmiHeader, width, height, 24);
  SetDIBitsToDevice(dc, m_picture.left, m_picture.top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), m_frameBits.data(), &info, DIB_RGB_COLORS);
}

void CDirectVideo::PaintUndecodable(HDC dc) {
  // Whatever the window showed before (another file's picture) is covered.
  FillRect(dc, &m_picture, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const size_t slash = m_path.find_last_of("\\/");
  const std::string text = "The film \"" + (slash == std::string::npos ? m_path : m_path.substr(slash + 1)) +
                           "\" cannot be shown.";
  RECT line = m_picture;
  // Leaves 8 pixels free at each side of the text.
  InflateRect(&line, -8, 0);
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF colour = SetTextColor(dc, RGB(255, 255, 255));
  // DT_NOPREFIX shows an '&' in a file name as it is instead of underlining the next letter, and a
  // name too long for the line ends in dots.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &line,
           DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The device context belongs to the caller, so its text colour and background mode are put back.
  SetTextColor(dc, colour);
  SetBkMode(dc, mode);
}
