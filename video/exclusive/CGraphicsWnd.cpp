/*
 * Runs the video output window and its switch between windowed and full-screen display. WM_SIZE
 * drives it: OnSize creates or resizes the windowed surface, or enters full screen when the window
 * is maximised, and then allocates two frame buffers in the size of the surface. Without a
 * surface, OnPaint draws one of these buffers through GDI. Keys go on to the main window and mouse
 * input to the engine. m_stateLock covers size changes and closing, m_surfaceLock the replacement
 * of m_surface.
 */
#include "video/exclusive/CGraphicsWnd.h"

#include <cstdio>

#include "app/memory/TypedAlloc.h"
#include "engine/core/CVideoEngine.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/settings/CRegInt.h"
#include "video/targets/IVideoMainWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "video/avi/PaintDib.h"

IMPLEMENT_DYNCREATE(CGraphicsWnd, CFrameWnd)

namespace {

int GraphicsWndSetting(const char* key, int defaultValue) {
  CRegInt setting("Setup", key, defaultValue, 0);
  setting.Load();
  return setting;
}

CWnd* GraphicsWndMain() {
  CWnd* main = AfxGetMainWnd();
  // A main window without a handle counts as none, so callers may send to the result after a null
  // test.
  return main && main->GetSafeHwnd() ? main : nullptr;
}

// The main window's side of the switch: it knows whether full screen
// covers it.
void GraphicsWndTellCovered(CWnd* main, bool covered) {
  if (IVideoMainWindow* window = video::MainWindow(); window && main && window->GetWnd() == main)
    window->SetFullscreenState(covered);
}

}  // namespace

void RegisterGraphicsWindowClass() {
  // The static initialiser runs once, so repeated calls register the class a single time.
  static const bool registered = (CRuntimeClass::Register(RUNTIME_CLASS(CGraphicsWnd)), true);
  (void)registered;
}

// GetWindowPlacement, called at destruction, requires the length to be set beforehand.
CGraphicsWnd::CGraphicsWnd() { m_placement.length = sizeof(m_placement); }

CGraphicsWnd::~CGraphicsWnd() {
  DeleteSurface();
  FreeBuffers();
}

BOOL CGraphicsWnd::CreateOutput(CWnd* owner, const RECT& rect) {
  m_owner = owner;
  return Create(nullptr, "Video", WS_OVERLAPPEDWINDOW, rect, nullptr);
}

const BITMAPINFOHEADER* CGraphicsWnd::GetFrameBuffer(int index) const {
  return index == 0 || index == 1 ? m_buffers[index] : nullptr;
}

void CGraphicsWnd::AllocateBuffers(int width, int height) {
  FreeBuffers();
  if (width <= 0 || height <= 0) return;
  // Rows of a packed 24-bit picture are padded to whole 32-bit words.
  const int stride = ((width + 3) & ~3) * 3;
  // A width of 5 is counted as 8 pixels, giving 24 bytes a row. The product with the height is
  // formed in 64 bits, so a total beyond the int range is caught by the next test instead of
  // wrapping.
  const long long bytes = static_cast<long long>(stride) * height + kDibHeaderBytes;
  if (bytes > 0x7FFFFFFF) return;
  for (BITMAPINFOHEADER*& buffer : m_buffers) {
    buffer = static_cast<BITMAPINFOHEADER*>(TypedAlloc(static_cast<int>(bytes), kBufferMemoryType));
    if (!buffer) {
      FreeBuffers();
      return;
    }
    buffer->biSize = kDibHeaderBytes;
    buffer->biWidth = width;
    buffer->biHeight = height;
    buffer->biPlanes = 1;
    buffer->biBitCount = 24;
  }
  m_bufferBytes = static_cast<int>(bytes);
  m_outputWidth = width;
  m_outputHeight = height;
}

void CGraphicsWnd::FreeBuffers() {
  for (BITMAPINFOHEADER*& buffer : m_buffers) {
    if (buffer) TypedFree(buffer, m_bufferBytes, kBufferMemoryType);
    buffer = nullptr;
  }
  m_bufferBytes = 0;
}

void CGraphicsWnd::DeleteSurface() {
  std::lock_guard<std::recursive_mutex> hold(m_surfaceLock);
  m_surface.reset();
  m_windowedSurface = false;
}

void CGraphicsWnd::CreateWindowedSurface() {
  DeleteSurface();
  // Without an engine there is no surface, and OnPaint does not leave drawing to one.
  if (!CVideoEngineThread::GetEngine()) return;
  std::lock_guard<std::recursive_mutex> hold(m_surfaceLock);
  // Initialised as a local and moved into m_surface only on success, so the member never holds a
  // surface that failed to open.
  auto surface = std::make_unique<CExclSurface>(false);
  if (!surface->InitWindowed(GetSafeHwnd())) return;
  m_surface = std::move(surface);
  m_windowedSurface = true;
}

void CGraphicsWnd::EnterFullscreen() {
  DeleteSurface();
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return;
  const bool multiMonitor = GraphicsWndSetting("MultiMonitorSupport", 0) != 0;
  const bool automatic = GraphicsWndSetting("UseAutomaticResolution", 1) != 0;
  // Makes WindowProc swallow WM_NCPAINT while windows are hidden and the display mode changes. It
  // is cleared at the end on success and failure alike.
  m_switching = true;
  auto surface = std::make_unique<CExclSurface>(true);
  // Source mode 5 uses the slideshow settings and sets no minimum. For the others, automatic
  // resolution passes the picture size as the minimum, so the fallback starts at a mode that
  // covers it where its table has one.
  if (engine->GetSourceMode() == 5) {
    surface->UseSlideshowSettings();
  } else if (automatic) {
    const SIZE picture = engine->GetFrameSize();
    surface->SetMinimumSize(picture.cx, picture.cy);
  }
  HWND owner = m_owner ? m_owner->GetSafeHwnd() : nullptr;
  CWnd* main = GraphicsWndMain();
  std::lock_guard<std::recursive_mutex> hold(m_surfaceLock);
  // With several monitors the owner stays visible and the main window is not reported as covered;
  // only this window is hidden. Mouse capture and focus are left alone as well.
  if (multiMonitor) {
    ShowWindow(SW_HIDE);
    if (surface->InitExclusive(owner, nullptr)) {
      m_surface = std::move(surface);
      m_fullscreen = true;
    } else {
      GraphicsWndTellCovered(main, false);
      if (m_owner) {
        m_owner->ShowWindow(SW_SHOW);
        // Posted, so the owner handles this size only after the present message has been dealt
        // with.
        m_owner->PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
      }
      ShowWindow(SW_RESTORE);
    }
  } else {
    // On one monitor both windows give way before the mode is switched; the failure branch below
    // shows them again.
    if (m_owner) m_owner->ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
    if (surface->InitExclusive(owner, GetSafeHwnd())) {
      m_surface = std::move(surface);
      m_fullscreen = true;
      ::ShowCursor(TRUE);
      GraphicsWndTellCovered(main, true);
      // Capture directs mouse messages to this window, from where ForwardMouse hands them to the
      // engine, while the keyboard focus goes to the main window.
      SetCapture();
      if (main) main->SetFocus();
    } else {
      GraphicsWndTellCovered(main, false);
      if (m_owner) m_owner->ShowWindow(SW_SHOW);
      if (main) main->SendMessage(kFullscreenTimerMessage, 0, 0);
      ShowWindow(SW_RESTORE);
    }
  }
  m_switching = false;
}

void CGraphicsWnd::LeaveFullscreen() {
  {
    std::lock_guard<std::recursive_mutex> hold(m_surfaceLock);
    if (CWnd* main = GraphicsWndMain()) GraphicsWndTellCovered(main, false);
    // Destroying an exclusive surface brings the desktop mode back, so this precedes showing the
    // owner again.
    m_surface.reset();
    if (m_owner) m_owner->ShowWindow(SW_SHOW);
    // Cleared last, so that OnSize still ignores a WM_SIZE arriving while the display is being
    // restored.
    m_fullscreen = false;
  }
  ::ReleaseCapture();
  ::ShowCursor(TRUE);
  if (m_timer) KillTimer(m_timer);
  m_timer = 0;
}

void CGraphicsWnd::OnSize(UINT type, int width, int height) {
  std::lock_guard<std::recursive_mutex> state(m_stateLock);
  // ShowWindow and EnterFullscreen below can send WM_SIZE to this window again on the same thread.
  // The recursive mutex lets such a nested call in, so m_inSize has to turn it away.
  if (m_fullscreen || m_inSize) return;
  m_inSize = true;
  // While this flag is set, a size message just shows the window; the surface is left to a later
  // one.
  if (m_firstShowPending) {
    m_firstShowPending = false;
    ShowWindow(SW_SHOW);
  } else if (type == SIZE_MAXIMIZED) {
    // Maximising the window is what starts full screen. On failure m_surface stays empty and the
    // code below goes on with the window's size.
    EnterFullscreen();
  } else if (m_windowedSurface && m_surface) {
    m_surface->ResizeStretchSurface(width, height);
  } else {
    CreateWindowedSurface();
  }
  int outputWidth = width, outputHeight = height;
  // The surface decides the buffer size: in an 800 x 600 display mode without a stretch surface
  // the buffers become 800 x 600, whatever size the message gave.
  if (m_surface) m_surface->GetSurfaceSize(&outputWidth, &outputHeight);
  AllocateBuffers(outputWidth, outputHeight);
  if (!m_fullscreen) {
    RECT client{};
    GetClientRect(&client);
    char title[64];
    std::snprintf(title, sizeof(title), "Video (%ld x %ld)", static_cast<long>(client.right - client.left),
                  static_cast<long>(client.bottom - client.top));
    SetWindowText(title);
  }
  m_inSize = false;
}

void CGraphicsWnd::OnPaint() {
  if (m_surface) {
    // The surface presents its own frames, so nothing is drawn here. The area must still be
    // validated, or Windows would keep sending WM_PAINT.
    ValidateRect(nullptr);
    return;
  }
  CPaintDC dc(this);
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  auto* song = engine ? dynamic_cast<CTessoSetup*>(engine->GetActiveSetup()) : nullptr;
  if (!song) return;
  int outputs = 0;
  for (int slot = 0; slot < CTessoSetup::kSlots; ++slot) {
    const CEffectSetupRecord* setup = song->GetVideoSetup(slot);
    if (setup && setup->GetLayerKind() == songslot::kKindVideo) ++outputs;
  }
  // One video slot shows the first buffer, two or more show the second; with none the black
  // background remains.
  const BITMAPINFOHEADER* buffer = m_buffers[outputs >= 2 ? 1 : 0];
  if (outputs == 0 || !buffer) return;
  PaintDib(dc.m_hDC, m_outputWidth, m_outputHeight, buffer, 0, 0);
}

void CGraphicsWnd::OnClose() {
  {
    // The lock's scope ends before DestroyWindow: the mutex is a member, and unlocking it after
    // the frame has deleted itself would touch freed memory.
    std::lock_guard<std::recursive_mutex> state(m_stateLock);
    if (m_fullscreen) LeaveFullscreen();
    DeleteSurface();
  }
  // Fetched beforehand and kept in a local, since no member may be used once the window is
  // destroyed.
  CWnd* main = GraphicsWndMain();
  DestroyWindow();  // the frame deletes itself here
  if (main) main->SetFocus();
}

void CGraphicsWnd::OnDestroyWindow() {
  FreeBuffers();
  ::GetWindowPlacement(GetSafeHwnd(), &m_placement);
  // OnClose leaves full screen first, so this applies when the window is destroyed by another way.
  // The placement then records it as maximised.
  if (m_fullscreen) m_placement.showCmd = SW_SHOWMAXIMIZED;
  // Sent, not posted, so the owner has handled the message before this object goes away.
  if (m_owner && m_owner->GetSafeHwnd()) m_owner->SendMessage(kWindowGoneMessage, 0, 0);
}

void CGraphicsWnd::OnTimer() {
  // The timer works once: the first tick removes it, and the main window is told only if full
  // screen still lasts.
  if (m_timer) KillTimer(m_timer);
  m_timer = 0;
  if (m_fullscreen)
    if (CWnd* main = GraphicsWndMain()) main->SendMessage(kFullscreenTimerMessage, 0, 1);
}

void CGraphicsWnd::ForwardKey(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* main = GraphicsWndMain()) main->SendMessage(message, wParam, lParam);
}

void CGraphicsWnd::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return;
  // The low word holds the key flags; for the wheel the high word carries the rotation, which is
  // read separately below.
  const UINT flags = static_cast<UINT>(LOWORD(static_cast<DWORD>(wParam)));
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
      m_leftDown = true;
      engine->OnLButtonDown(flags, at.x, at.y);
      break;
    case WM_LBUTTONUP:
      m_leftDown = false;
      engine->OnLButtonUp(flags, at.x, at.y);
      break;
    case WM_RBUTTONDOWN:
      engine->OnRButtonDown(flags, at.x, at.y);
      break;
    case WM_RBUTTONUP:
      engine->OnRButtonUp(flags, at.x, at.y);
      break;
    case WM_MOUSEMOVE:
      engine->OnMouseMove(flags, at.x, at.y);
      break;
    case WM_LBUTTONDBLCLK:
      engine->OnButtonDblClk(flags, at.x, at.y);
      break;
    case WM_MOUSEWHEEL:
      // Wheel messages give screen coordinates, unlike the other mouse messages, so they are
      // converted to client coordinates first.
      ScreenToClient(&at);
      engine->OnMouseWheel(flags, GET_WHEEL_DELTA_WPARAM(wParam), at.x, at.y);
      break;
    default:
      break;
  }
}

LRESULT CGraphicsWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // Read before OnSize, which may change the state. A nested or full-screen size message ends
      // here, as does one that has just entered full screen; other sizes go on to the frame's own
      // handling.
      const bool handled = m_fullscreen || m_inSize;
      OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
      if (handled || m_fullscreen) return 0;
      break;
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(&client);
      ::FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
      // Non-zero tells Windows that the background is already erased.
      return 1;
    }
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      OnDestroyWindow();
      break;
    case WM_TIMER:
      OnTimer();
      return 0;
    case WM_NCPAINT:
      if (m_fullscreen || m_switching) return 0;
      break;
    case WM_ACTIVATE:
      // The low word holds the activation state, the high word is non-zero for a minimised window.
      m_active = LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE;
      m_minimised = HIWORD(static_cast<DWORD>(wParam)) != 0;
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Posted, so Escape is still forwarded to the main window and the object is not deleted
      // inside its own key handling.
      if (message == WM_KEYDOWN && wParam == VK_ESCAPE) PostMessage(WM_CLOSE);
      ForwardKey(message, wParam, lParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
      ForwardMouse(message, wParam, lParam);
      break;
    case kInvalidateMessage:
    case kInvalidateOtherMessage:
      Invalidate();
      return 0;
    default:
      break;
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}
