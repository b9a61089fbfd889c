#include "video/preview/CAnimateWnd.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "engine/core/CVideoEngine.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/modes/CVideoEngineState.h"
#include "engine/thread/CVideoEngineThread.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CZTBitmapAllocFunc.h"
#include "imaging/bitmap/CZTBitmapAllocator.h"
#include "imaging/dib/DibUtility.h"
#include "playback/service/IPlaybackController.h"
#include "app/skin/SurfaceIni.h"
#include "video/targets/IVideoMainWindow.h"
#include "playback/setup/CTessoSetup.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"
#include "video/avi/PaintDib.h"
#include "video/clips/ClipSettings.h"
#include "video/directshow/CDirectVideoThread.h"
#include "video/targets/CVideoTargetManager.h"

namespace {

// Times each blit of a frame onto the window.
CAsynchPerformanceMeter& BlitMeter() {
  static CAsynchPerformanceMeter meter("BltGDI", 25, "VideoEngine", nullptr, 0);
  return meter;
}

// Posted by the rendering thread: the GUI thread invalidates.
constexpr UINT kFrameReadyMessage = WM_USER + 0x3A1;
std::atomic<bool> g_frameInFlight{false};

void Hold(IPackedBitmapAbstraction* buffer) {
  if (buffer) buffer->AddRef();
}
void Drop(IPackedBitmapAbstraction*& buffer) {
  if (buffer) buffer->Release();
  buffer = nullptr;
}

BYTE* Block(IPackedBitmapAbstraction* buffer) {
  return buffer ? reinterpret_cast<BYTE*>(buffer->GetHeader()) : nullptr;
}

// The picture editor's zoom listener. The editor may come and go while
// previews live, so the list holds this stand-in, which asks for the
// editor of the moment.
class CurrentEditorZoomListener : public IZoomFxListener {
 public:
  void OnZoomChanged() override {
    if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->OnZoomChanged();
  }
};

IZoomFxListener* EditorZoomListener() {
  static CurrentEditorZoomListener listener;
  return &listener;
}

}  // namespace

std::recursive_mutex& CAnimateWnd::GetVideoWindowLock() {
  static std::recursive_mutex lock;
  return lock;
}

bool CAnimateWnd::IsFrameInFlight() { return g_frameInFlight; }
void CAnimateWnd::ClearFrameInFlight() { g_frameInFlight = false; }

CAnimateWnd::CAnimateWnd() {
  auto* func = new CZTBitmapAllocFunc;
  func->AddRef();
  m_allocator = new CZTBitmapAllocator(func);
  m_allocator->AddRef();
  func->Release();
  // Only a colour of three non-zero parts counts: the skins write 0 for
  // "none".
  int rgb[4] = {};
  if (GetSurfaceInts("Video", "BackgroundColor", rgb) && rgb[0] && rgb[1] && rgb[2])
    SetBackground(1, RGB(rgb[0], rgb[1], rgb[2]));
  CListenerAccu<IZoomFxListener>::AddListener(EditorZoomListener());
}

CAnimateWnd::~CAnimateWnd() {
  // Out of the registry before anything of the window goes: the rendering
  // thread may be about to call it.
  CVideoTargetManager::GetInstance()->Unregister(this);
  LeaveMainWindow();
  CListenerAccu<IZoomFxListener>::RemoveListener(EditorZoomListener());
  if (GetSafeHwnd()) DestroyWindow();
  if (m_font) ::DeleteObject(m_font);
  ReleaseBuffers();
  if (m_allocator) m_allocator->Release();
}

void CAnimateWnd::Attach(CWnd* owner, int mode) {
  m_owner = owner;
  m_mode = mode;
  SetClippingParent(owner);
  LeaveMainWindow();
  if (IVideoMainWindow* main = video::MainWindow()) {
    main->AddReadyListener(this);
    m_mainWindow = main->GetWnd();
  }
}

void CAnimateWnd::Attach(CWnd* owner, int mode, const CEffectBlock& settings) {
  {
    std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
    m_clip = std::make_unique<CEffectBlock>(settings);
  }
  Attach(owner, mode);
}

void CAnimateWnd::SetClipSettings(const CEffectBlock& settings) {
  std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
  if (!m_clip) {
    m_clip = std::make_unique<CEffectBlock>(settings);
    return;
  }
  const int32_t own1 = (*m_clip)[clip::kOwnPosition1], own2 = (*m_clip)[clip::kOwnPosition2];
  *m_clip = settings;
  (*m_clip)[clip::kOwnPosition1] = own1;
  (*m_clip)[clip::kOwnPosition2] = own2;
}

void CAnimateWnd::SetJump(const CEffectBlock& settings) {
  {
    std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
    if (!m_clip) return;
    (*m_clip)[clip::kJumpRequest] = settings[clip::kJumpRequest];
    (*m_clip)[clip::kJumpFrame] = settings[clip::kJumpFrame];
  }
  if (GetSafeHwnd()) ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

void CAnimateWnd::SetPlaying(bool playing) {
  std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
  if (m_clip) clip::SetPlaying(*m_clip, playing);
}

void CAnimateWnd::SetMixMode(int32_t mode) {
  std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
  if (m_clip) (*m_clip)[clip::kMixMode] = mode;
}

void CAnimateWnd::LeaveMainWindow() {
  // The main window is gone when it is no longer the program's one.
  if (IVideoMainWindow* main = video::MainWindow(); main && m_mainWindow && main->GetWnd() == m_mainWindow)
    main->RemoveReadyListener(this);
  m_mainWindow = nullptr;
}

void CAnimateWnd::OnMainWindowReady(CWnd*) {
  if (!GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  OnSize(client.right - client.left, client.bottom - client.top);
}

void CAnimateWnd::SetBackground(int on, COLORREF colour) {
  m_hasBackground = on ? 1 : 0;
  m_background = colour;
}

int CAnimateWnd::GetBackground(COLORREF* colour) const {
  if (!m_hasBackground) return 0;
  if (colour) *colour = m_background;
  return 1;
}

void CAnimateWnd::ReleaseBuffers() {
  std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
  Drop(m_back1);
  Drop(m_back2);
  Drop(m_front);
}

const BITMAPINFOHEADER* CAnimateWnd::FrontHeader() const { return m_front ? m_front->GetHeader() : nullptr; }

void CAnimateWnd::UpdateVisibility() {
  const HWND window = GetSafeHwnd();
  m_window = window;
  const int visible = window && IsWindowVisible() ? 1 : 0;
  const bool woke = visible && !m_visible;
  m_visible = visible;
  if (woke && m_enabled) CVideoEngineThread::Wake();
}

CVideoEngine* CAnimateWnd::InputEngine() const {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return nullptr;
  // Only the window the engine renders for: a second preview shows a
  // stretched copy, whose points are not the frame's.
  const SIZE frame = engine->GetFrameSize();
  return frame.cx == m_clientWidth && frame.cy == m_clientHeight ? engine : nullptr;
}

BOOL CAnimateWnd::IsActive() { return m_window.load() && m_visible && m_enabled ? TRUE : FALSE; }

BOOL CAnimateWnd::RenderFrame(CVideoEngine* engine) {
  m_buffersCleared = 0;
  if (g_frameInFlight || !engine) return FALSE;
  std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
  IPackedBitmapAbstraction* held[3] = {m_back1, m_back2, m_front};
  for (IPackedBitmapAbstraction* buffer : held) Hold(buffer);
  g_frameInFlight = true;
  int result = 0;
  if (m_clientWidth > 0 && m_clientHeight > 0 && m_back1) {
    CVideoEngine::FrameTarget target;
    target.clip = m_clip.get();
    result = engine->RenderFrame(&target, m_clientWidth, m_clientHeight, Block(m_back1), Block(m_back2), m_mode,
                                 m_window.load());
  }
  if (result) {
    if (engine->GetLayerCount() < 2)
      std::swap(m_back1, m_front);
    else
      std::swap(m_back2, m_front);
    if (m_sized && m_visible) ::PostMessage(m_window.load(), kFrameReadyMessage, 0, 0);
  } else {
    g_frameInFlight = false;
  }
  for (IPackedBitmapAbstraction* buffer : held)
    if (buffer) buffer->Release();
  return result ? TRUE : FALSE;
}

void CAnimateWnd::PassFrameTo(IVideoTarget* target) {
  if (!target) return;
  std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
  if (const BITMAPINFOHEADER* front = FrontHeader()) target->ShowBitmap(front);
}

void CAnimateWnd::ShowBitmap(const BITMAPINFOHEADER* picture) {
  {
    std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
    if (!picture || !m_front) return;
    // Copies for the other windows are quick and never interpolated.
    CDibStretchParams stretch;
    stretch.target = m_front->GetHeader();
    stretch.source = picture;
    stretch.keepAspect = 1;
    stretch.enlargeSmall = 1;
    stretch.nearestNeighbour = 1;
    stretch.fillBackground = 1;
    stretch.backgroundColour = m_hasBackground ? m_background : 0;
    HighQualityStretchDib(&stretch);
    m_buffersCleared = 0;
  }
  if (HWND window = m_window.load()) ::PostMessage(window, kFrameReadyMessage, 0, 0);
}

void CAnimateWnd::Repaint() {
  if (!m_enabled) return;
  ClearBuffers();
  if (HWND window = m_window.load()) ::PostMessage(window, kFrameReadyMessage, 0, 0);
}

void CAnimateWnd::OnParentClip(CDC* dc, CWnd* parent) { ExcludeChildFromClip(this, dc, parent); }

int CAnimateWnd::ClearBuffers() {
  if (m_buffersCleared) return 1;
  std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
  const DWORD colour = m_hasBackground ? (GetRValue(m_background) << 16 | GetGValue(m_background) << 8 |
                                          GetBValue(m_background))
                                       : 0;
  for (IPackedBitmapAbstraction* buffer : {m_back1, m_back2, m_front}) {
    if (!buffer || !buffer->GetBits()) continue;
    SIZE size{0, 0};
    buffer->GetSize(&size);
    FillDibRows(buffer->GetBits(), size.cx, size.cy, DibStride(size.cx, 24), colour);
  }
  m_buffersCleared = 1;
  return 0;
}

void CAnimateWnd::ShowText(const char* text, UINT milliseconds) {
  m_text = text ? text : "";
  if (!GetSafeHwnd()) return;
  KillTimer(kTextTimer);
  if (!m_text.IsEmpty()) SetTimer(kTextTimer, milliseconds);
  InvalidateRect(nullptr, FALSE);
}

void CAnimateWnd::RestartCursorTimer() {
  RestoreCursor();
  if (GetSafeHwnd()) SetTimer(kCursorTimer, kCursorRestMs);
}

void CAnimateWnd::HideCursorIfIdle() {
  if (m_pointerHidden || !GetSafeHwnd() || !IsWindowVisible() || !m_sized) return;
  POINT at{};
  if (!::GetCursorPos(&at) || ::WindowFromPoint(at) != GetSafeHwnd()) return;
  int count = ::ShowCursor(FALSE);
  m_pointerHidden = 1;
  ::SetCapture(GetSafeHwnd());
  m_mouseCaptured = 1;
  // Hidden exactly once, whatever others did to the count.
  while (count < -1) count = ::ShowCursor(TRUE);
}

void CAnimateWnd::RestoreCursor() {
  if (m_pointerHidden) {
    ::ShowCursor(TRUE);
    m_pointerHidden = 0;
    if (m_mouseCaptured) {
      ::ReleaseCapture();
      m_mouseCaptured = 0;
    }
  }
  if (GetSafeHwnd()) KillTimer(kCursorTimer);
}

void CAnimateWnd::OnPositionChanged() {
  if (!m_pointerHidden) return;
  while (::ShowCursor(TRUE) < 0) {
  }
  // Captured only while hidden: a pointer that shows again must not keep
  // the mouse.
  if (m_mouseCaptured) {
    ::ReleaseCapture();
    m_mouseCaptured = 0;
  }
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine())
    engine->SetSharedInt(CVideoEngine::kSharedPositionChanged, 0);
  if (GetSafeHwnd()) KillTimer(kCursorTimer);
  m_pointerHidden = 0;
}

void CAnimateWnd::OnSize(int width, int height) {
  // While the main window is being built its layout still moves: the
  // buffers are made once it is ready, when it tells its listeners.
  IVideoMainWindow* main = video::MainWindow();
  const bool mainReady = !main || main->IsReady();
  if (mainReady && width > 0 && height > 0) {
    std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
    m_clientWidth = width;
    m_clientHeight = height;
    Drop(m_back1);
    Drop(m_back2);
    Drop(m_front);
    for (IPackedBitmapAbstraction** buffer : {&m_back1, &m_back2, &m_front}) {
      IBitmapAbstraction* made = nullptr;
      SIZE size{width, height};
      if (m_allocator->Allocate(&made, &size) && made) {
        *buffer = dynamic_cast<IPackedBitmapAbstraction*>(made);
        if (!*buffer) made->Release();
      }
    }
    m_buffersCleared = 0;
    ClearBuffers();
    if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->SetRedraw();
  }
  m_sized = 1;
  UpdateVisibility();
}

// The deck's player is one window that the previews hand on: which one
// showed or hid it can be read off the log.
void CAnimateWnd::LogDeckPlayer(const char* what) const {
  char line[96];
  std::snprintf(line, sizeof line, "preview %p: %s the deck's player\n", static_cast<void*>(GetSafeHwnd()), what);
  OutputDebugString(line);
}

// With the engine's output off, the first deck marked for video shows its
// own player's picture here while this is the foremost video window: the
// player's window lies over the picture, and the bars beside it take the
// window's background. False when nothing is marked, another window is
// foremost, or the deck is busy (painted again).
bool CAnimateWnd::PaintDeckVideo(CDC& dc) {
  IPlaybackController* controller = playback::GetController();
  if (video::IsEngineOutputOn() || !controller) return false;
  CVideoTargetManager* targets = CVideoTargetManager::GetInstance();
  if (controller->GetSetupMask() == 0 || !targets || targets->GetPrimaryWindow() != GetSafeHwnd()) return false;
  CTessoSetup* deck = controller->GetFirstMarkedSetup();
  if (!deck) return false;
  if (deck->LockSetup(500) != WAIT_OBJECT_0) {
    PostMessage(WM_PAINT);
    return false;
  }
  if (!std::exchange(m_showsDeckVideo, true)) {
    LogDeckPlayer("shows");
    ShowDirectVideoWindow(TRUE);
  }
  deck->SetVideoTarget(GetSafeHwnd(), 0);
  RECT bars[2] = {};
  deck->PaintVideo(GetSafeHwnd(), &bars[0], &bars[1]);
  deck->UnlockSetup();
  for (const RECT& bar : bars)
    if (!::IsRectEmpty(&bar)) dc.FillSolidRect(&bar, m_hasBackground ? m_background : RGB(0, 0, 0));
  return true;
}

void CAnimateWnd::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  if (PaintDeckVideo(dc)) return;
  bool drawn = false;
  if (video::IsEngineOutputOn()) {
    // Only a window that showed a deck's player hides it again: the
    // player's thread may still be starting, and its lock with it.
    if (std::exchange(m_showsDeckVideo, false)) {
      LogDeckPlayer("hides");
      ShowDirectVideoWindow(FALSE);
    }
    std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
    IPackedBitmapAbstraction* front = m_front;
    if (front && m_sized && CVideoEngineThread::GetEngine()) {
      const BITMAPINFOHEADER* header = front->GetHeader();
      CPerformanceMeterScope timing(&BlitMeter());
      PaintDib(dc.GetSafeHdc(), header->biWidth, header->biHeight, header, 0, 0, front->GetBits());
      drawn = true;
    }
  }
  g_frameInFlight = false;
  if (!drawn) {
    dc.FillSolidRect(&client, m_hasBackground ? m_background : RGB(0, 0, 0));
    ClearBuffers();
  }
  if (m_text.IsEmpty() && std::exchange(m_textPainted, false))
    OutputDebugString("preview: painted without its text\n");
  if (!m_text.IsEmpty()) {
    m_textPainted = true;
    RECT band = client;
    band.top = client.bottom - 40 > client.top ? client.bottom - 40 : client.top;
    if (!m_font) {
      LOGFONT look = GetSkinFont("Video");
      look.lfHeight = -16;
      m_font = ::CreateFontIndirect(&look);
    }
    const HGDIOBJ before = m_font ? dc.SelectObject(m_font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(m_text, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (before) dc.SelectObject(before);
  }
}

LRESULT CAnimateWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kClipPlayMessage:
    case kClipStopMessage: {
      bool invalidate = false;
      {
        std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
        if (!m_clip) return 0;
        if (message == kClipStopMessage) {
          (*m_clip)[clip::kOwnPosition2] = 0;
          clip::SetPlaying(*m_clip, false);
        } else {
          (*m_clip)[clip::kOwnPosition2] = static_cast<int32_t>(wParam);
          // Step play and live input move on by the paint; the rest plays.
          if (clip::Options(*m_clip) & (clip::kPlaySteps | clip::kSourceLive)) invalidate = true;
          else clip::SetPlaying(*m_clip, true);
        }
      }
      if (invalidate) ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
      return 0;
    }
    case WM_CREATE:
      m_window = GetSafeHwnd();
      break;
    case WM_DESTROY:
      // The main window is left with the object, not the window: the full
      // screen attaches its screen before it makes the window, and again
      // makes it after a destruction.
      RestoreCursor();
      m_visible = 0;
      {
        std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
        m_sized = 0;
      }
      m_window = nullptr;
      // A window made again gets buffers of its new size.
      ReleaseBuffers();
      break;
    case WM_SIZE:
      OnSize(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
      break;
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED: {
      if (message == WM_SHOWWINDOW)
        RestoreCursor();
      else
        OnPositionChanged();
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      UpdateVisibility();
      return result;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_TIMER:
      if (wParam == kCursorTimer) {
        HideCursorIfIdle();
        KillTimer(kCursorTimer);
        return 0;
      }
      if (wParam == kTextTimer) {
        KillTimer(kTextTimer);
        m_text.Empty();
        InvalidateRect(nullptr, FALSE);
        return 0;
      }
      break;
    case WM_MOUSEMOVE: {
      const POINT at{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                     static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
      if (at.x != m_lastMouse.x || at.y != m_lastMouse.y) RestartCursorTimer();
      m_lastMouse = at;
      if (CVideoEngine* engine = InputEngine()) engine->OnMouseMove(static_cast<UINT>(wParam), at.x, at.y);
      break;
    }
    case WM_LBUTTONDOWN:
      RestartCursorTimer();
      ::SetCapture(GetSafeHwnd());
      m_leftButtonDown = 1;
      if (CVideoEngine* engine = InputEngine())
        engine->OnLButtonDown(static_cast<UINT>(wParam), ClientX(lParam), ClientY(lParam));
      break;
    case WM_LBUTTONUP:
      RestartCursorTimer();
      ::ReleaseCapture();
      m_leftButtonDown = 0;
      if (CVideoEngine* engine = InputEngine())
        engine->OnLButtonUp(static_cast<UINT>(wParam), ClientX(lParam), ClientY(lParam));
      break;
    case WM_MOUSEWHEEL:
      RestartCursorTimer();
      if (CVideoEngine* engine = InputEngine()) {
        // The wheel's point is a screen point.
        POINT at{ClientX(lParam), ClientY(lParam)};
        ::ScreenToClient(GetSafeHwnd(), &at);
        engine->OnMouseWheel(LOWORD(static_cast<DWORD>(wParam)), static_cast<short>(HIWORD(static_cast<DWORD>(wParam))),
                             at.x, at.y);
        CListenerAccu<IZoomFxListener>::ForEachLocked([](IZoomFxListener* listener) { listener->OnZoomChanged(); });
      }
      break;
    case WM_RBUTTONDOWN:
      ::SetCapture(GetSafeHwnd());
      if (CVideoEngine* engine = InputEngine())
        engine->OnRButtonDown(static_cast<UINT>(wParam), ClientX(lParam), ClientY(lParam));
      break;
    case WM_RBUTTONDBLCLK:
      if (CVideoEngine* engine = InputEngine())
        engine->OnButtonDblClk(static_cast<UINT>(wParam), ClientX(lParam), ClientY(lParam));
      break;
    case WM_RBUTTONUP:
      ::ReleaseCapture();
      if (CVideoEngine* engine = InputEngine()) {
        // The mode has the click first; one that leaves on it (the red-eye
        // mode) took it, and no menu opens.
        const int mode = engine->GetEditModeId();
        engine->OnRButtonUp(static_cast<UINT>(wParam), ClientX(lParam), ClientY(lParam));
        CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
        if (OpensEditMenu() && engine->GetEditModeId() == mode && hub && hub->CanEdit(true, false)) {
          POINT at{ClientX(lParam), ClientY(lParam)};
          ::ClientToScreen(GetSafeHwnd(), &at);
          hub->ShowEditMenu(at.x, at.y, GetSafeHwnd());
        }
      }
      break;
    case WM_LBUTTONDBLCLK: {
      // A zoomed view or a crop being corrected takes the double click;
      // otherwise it opens the video monitor. The button's release that
      // follows lets the mouse go again.
      ::SetCapture(GetSafeHwnd());
      CVideoEngine* engine = InputEngine();
      const int mode = engine ? engine->GetEditModeId() : 0;
      if (engine) engine->OnButtonDblClk(static_cast<UINT>(wParam), ClientX(lParam), ClientY(lParam));
      if (mode == CVideoEngineState::kZoom || mode == CVideoEngineState::kRectangleCorrection) {
        // A double click that seems to do nothing tells why in the log.
        const std::string owner = mode == CVideoEngineState::kZoom ? "zoom" : "crop";
        OutputDebugString(("preview: the double click is the " + owner + " mode's, no full screen\n").c_str());
        break;
      }
      if (IVideoMainWindow* main = video::MainWindow()) main->ShowVideoMonitor(1, 1);
      break;
    }
    case WM_CLOSE:
      RestoreCursor();
      break;
    case kFrameReadyMessage:
      InvalidateRect(nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      if (CWnd* target = m_owner ? m_owner : GetParent(); target && target->GetSafeHwnd()) {
        target->SendMessage(message, wParam, lParam);
        return 0;
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
