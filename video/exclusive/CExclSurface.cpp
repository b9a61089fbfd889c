/*
 * Writes each frame into a locked surface and presents it to the window. InitWindowed or
 * InitExclusive must succeed first: the former leaves only a stretch surface, the latter a back
 * buffer and, if a setting asks for it, a small stretch surface in front of it. GetSurfaceSize and
 * ShowFrame both prefer the stretch surface, so a frame made in the reported size fits the surface
 * it is written to. m_exclusive remembers that the display mode was changed and has to be put
 * back.
 */
#include "video/exclusive/CExclSurface.h"

#include <algorithm>
#include <cstring>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "foundation/settings/CRegInt.h"
#include "platform/user/User.h"
#include "video/exclusive/SurfaceRows.h"

namespace {

using lumira::user::OutputSurface;
using lumira::user::SurfaceFormat;

constexpr UINT kModeUnsupportedText = 59308;

CAsynchPerformanceMeter& ExclSurfaceBlitMeter() {
  static CAsynchPerformanceMeter meter("Blit", 25, "VideoEngine", nullptr, 0);
  return meter;
}
CAsynchPerformanceMeter& BlitStretchMeter() {
  static CAsynchPerformanceMeter meter("BlitStretch", 25, "VideoEngine", nullptr, 0);
  return meter;
}
CAsynchPerformanceMeter& SetDisplayMeter() {
  static CAsynchPerformanceMeter meter("SetDisplay", 1, "ExclMode", nullptr, 0);
  return meter;
}

bool Force320x240() {
  CRegInt setting("Setup", "Force320x240", 0, 0);
  setting.Load();
  return setting != 0;
}

// Nearest-neighbour copy between two surfaces of one format.
void StretchInto(OutputSurface& from, OutputSurface& to) {
  BYTE* in = nullptr;
  BYTE* out = nullptr;
  int inPitch = 0, outPitch = 0;
  if (from.Lock(&in, &inPitch) != 0) return;
  if (to.Lock(&out, &outPitch) != 0) {
    // The source is already locked here and must be released on this way out too.
    from.Unlock();
    return;
  }
  // One pixel size serves both surfaces, which is why they must share a format.
  const int bytes = lumira::user::BitsPerPixel(to.Format()) / 8;
  for (int y = 0; y < to.Height(); ++y) {
    // Integer scaling picks the source row: from 240 rows to 480, target row 3 reads source row 3
    // * 240 / 480 = 1, so each source row is used twice. Columns work the same way.
    const BYTE* row = in + static_cast<size_t>(y * from.Height() / to.Height()) * inPitch;
    BYTE* target = out + static_cast<size_t>(y) * outPitch;
    for (int x = 0; x < to.Width(); ++x)
      std::memcpy(target + x * bytes, row + static_cast<size_t>(x * from.Width() / to.Width()) * bytes, bytes);
  }
  to.Unlock();
  from.Unlock();
}

// Locks, restoring a lost surface once; `restored` tells that it was.
bool LockSurface(OutputSurface& surface, BYTE** pixels, int* pitch, bool* restored) {
  int result = surface.Lock(pixels, pitch);
  if (result == OutputSurface::kLost) {
    surface.Restore();
    *restored = true;
    result = surface.Lock(pixels, pitch);
  }
  return result == 0;
}

}  // namespace

CExclSurface::CExclSurface(bool useChosenDevice) : m_directDraw(useChosenDevice, CZTDirectDraw::kSetupGroup) {}

CExclSurface::~CExclSurface() {
  ReleaseSurfaces();
  // Needed only after TryMode has switched the display; a windowed surface, or one that kept the
  // desktop mode, changed nothing.
  if (m_exclusive) lumira::user::RestoreDesktopMode(m_window);
  m_directDraw.Reset();
}

void CExclSurface::ReleaseSurfaces() {
  m_stretch.reset();
  m_backBuffer.reset();
}

SurfaceFormat CExclSurface::StretchFormat() const {
  // Follows the back buffer when there is one, because StretchInto copies raw pixels between the
  // two. Otherwise the desktop depth of display 0 decides.
  return m_backBuffer ? m_backBuffer->Format() : lumira::user::FormatForDepth(lumira::user::DesktopMode(0).bitsPerPixel);
}

bool CExclSurface::InitWindowed(HWND window) {
  // Dropped before StretchFormat is asked, so that the stretch surface takes the desktop's format
  // and not that of an earlier back buffer.
  m_backBuffer.reset();
  m_display = m_directDraw.AcquireDirectDraw(&m_wanted);
  if (m_display < 0) return false;
  RECT client{};
  if (window) ::GetClientRect(window, &client);
  // At least 1 x 1, so a missing window or an empty client area still gets a surface.
  m_stretchWidth = std::max(1, static_cast<int>(client.right - client.left));
  m_stretchHeight = std::max(1, static_cast<int>(client.bottom - client.top));
  m_stretch = lumira::user::CreateOutputSurface(m_stretchWidth, m_stretchHeight, StretchFormat());
  m_window = window;
  m_windowed = true;
  return true;
}

bool CExclSurface::TryMode(int width, int height, int bitsPerPixel) {
  const lumira::user::DisplayMode mode{width, height, bitsPerPixel};
  if (lumira::user::SetExclusiveMode(m_window, m_display, mode) != 0) return false;
  // Recorded only on success; after a refused mode the next candidate can be tried with the state
  // unchanged.
  m_displayMode = mode;
  m_exclusive = true;
  return true;
}

bool CExclSurface::SetDisplayModeWithFallback() {
  // The display stays as it is, so m_exclusive is not set here, and the minimum size plays no
  // part.
  if (m_wanted.useDesktopMode) {
    m_displayMode = lumira::user::DesktopMode(m_display);
    return true;
  }
  static constexpr int kDepths[] = {24, 32, 16};
  static constexpr SIZE kTable[] = {{1024, 768}, {800, 600}, {640, 480}, {320, 240}};
  // A chosen mode smaller than the minimum in either direction is passed over. One that is large
  // enough is tried at its own depth first, then at 24, 32 and 16 bits.
  if (m_wanted.width >= m_minimumWidth && m_wanted.height >= m_minimumHeight) {
    if (TryMode(m_wanted.width, m_wanted.height, m_wanted.bitsPerPixel)) return true;
    for (const int depth : kDepths)
      if (TryMode(m_wanted.width, m_wanted.height, depth)) return true;
  }
  int start = 0;
  // Searches from the smallest mode up for the first that covers the minimum. A minimum of 720 x
  // 576 fails 320 x 240 and 640 x 480 and stops at 800 x 600, so start is 1. If none of these
  // three fits, start stays 0, which is 1024 x 768 even when the minimum is larger.
  for (int row = 3; row >= 1 && start == 0; --row)
    if (m_minimumWidth <= kTable[row].cx && m_minimumHeight <= kTable[row].cy) start = row;
  // From there it only goes down: 800 x 600, then 640 x 480, then 320 x 240, so a smaller mode
  // than the minimum may be the result.
  for (int row = start; row < 4; ++row)
    for (const int depth : kDepths)
      if (TryMode(kTable[row].cx, kTable[row].cy, depth)) return true;
  // Matters when the search began at 320 x 240 and failed there, as 640 x 480 has not been tried
  // in that case.
  for (const int depth : kDepths)
    if (TryMode(640, 480, depth)) return true;
  return false;
}

bool CExclSurface::InitExclusive(HWND window, HWND) {
  ReleaseSurfaces();
  m_display = m_directDraw.AcquireDirectDraw(&m_wanted);
  if (m_display < 0) return false;
  m_window = window;
  SetDisplayMeter().Start();
  const bool set = SetDisplayModeWithFallback();
  SetDisplayMeter().Stop();
  if (!set) {
    CString text;
    // The built-in English text stands in when the string resource cannot be loaded.
    if (!text.LoadString(kModeUnsupportedText))
      text =
          "The system does not support the required graphics resolution or color depth. Please check the settings "
          "in the video options \xE2\x80\x93 Fullscreen settings";
    ::MessageBox(nullptr, text, "", MB_OK);
    return false;
  }
  // Sized by the mode actually reached, which may differ from the one in m_wanted.
  m_backBuffer = lumira::user::CreateOutputSurface(m_displayMode.width, m_displayMode.height,
                                                   lumira::user::FormatForDepth(m_displayMode.bitsPerPixel));
  m_stretch.reset();
  // From here on GetSurfaceSize reports 320 x 240, and ShowFrame scales the picture up into the
  // back buffer.
  if (Force320x240()) {
    m_stretchWidth = 320;
    m_stretchHeight = 240;
    m_stretch = lumira::user::CreateOutputSurface(320, 240, m_backBuffer->Format());
  }
  return true;
}

void CExclSurface::GetSurfaceSize(int* width, int* height) {
  if (m_stretch) {
    *width = m_stretchWidth;
    *height = m_stretchHeight;
  } else {
    *width = m_displayMode.width;
    *height = m_displayMode.height;
  }
}

void CExclSurface::ShowFrame(const BYTE* frame, size_t size, bool newContent) {
  OutputSurface* target = m_stretch ? m_stretch.get() : m_backBuffer.get();
  if (!target) return;
  BYTE* pixels = nullptr;
  int pitch = 0;
  bool restored = false;
  const bool locked = LockSurface(*target, &pixels, &pitch, &restored);
  ExclSurfaceBlitMeter().Start();
  FrameRows rows;
  // A stretch surface keeps its last frame unless new content comes; a
  // restored one lost it and takes the frame again.
  const bool copy = !m_stretch || newContent || restored;
  // Without new content or a readable frame the copy is skipped, yet the surface is still
  // presented below, which shows the earlier picture again.
  if (locked && copy && ReadFrame(frame, size, &rows))
    CopyFrameRows(rows, {pixels, pitch, target->Width(), target->Height(),
                         lumira::user::BitsPerPixel(target->Format()), lumira::user::GreenMask(target->Format())});
  ExclSurfaceBlitMeter().Stop();
  BlitStretchMeter().Start();
  // Has to come before StretchInto, which locks the same surface itself.
  if (locked) target->Unlock();
  if (m_stretch && m_windowed) {
    m_stretch->Present(m_window);
  } else {
    // Full-screen output with a stretch surface goes through the back buffer; without one the
    // frame is already there.
    if (m_stretch && m_backBuffer) StretchInto(*m_stretch, *m_backBuffer);
    if (m_backBuffer) m_backBuffer->Present(m_window);
  }
  BlitStretchMeter().Stop();
}

void CExclSurface::SetMinimumSize(int width, int height) {
  m_minimumWidth = width;
  m_minimumHeight = height;
}

long CExclSurface::ResizeStretchSurface(int width, int height) {
  m_stretch.reset();
  m_stretchWidth = width;
  m_stretchHeight = height;
  // An empty size leaves no stretch surface. A windowed object then has no target, and ShowFrame
  // returns at once until a valid size comes.
  if (width <= 0 || height <= 0) return -1;
  m_stretch = lumira::user::CreateOutputSurface(width, height, StretchFormat());
  return 0;
}

void CExclSurface::UseSlideshowSettings() { m_directDraw.UseSlideshowGroup(); }
