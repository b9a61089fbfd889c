/*
 * Gives a panel window its stored geometry, flags, timers, animation tick and scrolling. WM_SIZE
 * and WM_MOVE copy the window's geometry into the stored values, while motion changes the stored
 * values first and ApplyTargetRect carries them to the window. RequestAnimation starts the timer
 * in slot 0; each WM_TIMER then reaches AnimateParts, which steps the registered parts, places
 * them and draws the frame. Scroll messages pass through OnScroll, which asks the virtual
 * operations for view and content and hands back a new content origin. Where GetBarViewport
 * returns a viewport, its bars replace the window's own.
 */
#include "skin/core/assistant/CRV_AssistantBase.h"

#include "platform/gdi/Gdi.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "skin/core/assistant/AssistantGeometry.h"
#include "skin/core/assistant/CRV_AssistantScrollWnd.h"
#include "skin/core/assistant/CRV_AssistantWnd.h"

namespace {


// Gives the rectangle in the coordinates that a child window's position uses, so a drag can add
// mouse travel to it directly.
RECT WindowRectInParent(const CWnd* window) {
  RECT r{0, 0, 0, 0};
  if (GetWindowRectOrEmpty(window, &r)) ScreenToParentClient(window, &r);
  return r;
}

}  // namespace

CRV_AssistantBase::CRV_AssistantBase(CRV_AssistantOptions* options) : m_options(options) {}

CRV_AssistantBase::~CRV_AssistantBase() {
  // Timers go first because StopTimer needs the window handle to kill them. The brush goes last,
  // since the window may still erase its background while it exists.
  for (std::size_t slot = 0; slot < m_timers.size(); ++slot) StopTimer(static_cast<int>(slot));
  if (GetSafeHwnd()) CWnd::DestroyWindow();
  if (m_brush) DeleteObject(m_brush);
}

bool CRV_AssistantBase::CreatePart(const RECT& rect, CWnd* parent, bool show, DWORD style, DWORD exStyle) {
  // The class carries no background brush: WM_ERASEBKGND paints with the
  // part's own brush, which is remade whenever the colour changes and so
  // must not be kept by a class that outlives it.
  LPCSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW), nullptr,
                                         LoadIcon(nullptr, IDI_APPLICATION));
  if (!className) return false;
  // The window is created hidden whatever the style asks for, so the show argument alone decides
  // whether it appears.
  if (!CWnd::CreateEx(exStyle, className, "", style & ~WS_VISIBLE, rect, parent, static_cast<UINT>(-1))) {
    return false;
  }
  ShowWindow(show ? SW_SHOW : SW_HIDE);
  return true;
}

bool CRV_AssistantBase::CreateChild(const RECT& rect, CWnd* parent, bool show) {
  return CreatePart(rect, parent, show, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0);
}

CRV_AssistantWnd* CRV_AssistantBase::GetAssistantWnd() const {
  return m_options ? m_options->GetAssistantWnd() : nullptr;
}

// Removal comes before addition, so a bit named in both ends up set. The result is the whole flag
// word as it was before the call.
int CRV_AssistantBase::ModifyFlags(int add, int remove) {
  const int previous = m_flags;
  m_flags = (m_flags & ~remove) | add;
  return previous;
}

COLORREF CRV_AssistantBase::SetBackgroundColor(COLORREF color) {
  const COLORREF previous = m_color;
  m_color = color;
  // Dropping the old brush is enough: GetBackgroundBrush makes one in the new colour at the next
  // erase.
  if (m_brush) {
    DeleteObject(m_brush);
    m_brush = nullptr;
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
  return previous;
}

// Created on first use and kept by the part, which deletes it on a colour change and on
// destruction. Callers must neither delete it nor hold on to it across SetBackgroundColor.
HBRUSH CRV_AssistantBase::GetBackgroundBrush() {
  if (!m_brush) m_brush = CreateSolidBrush(m_color);
  return m_brush;
}

RECT* CRV_AssistantBase::GetTargetRect(RECT* rect) const {
  if (!rect) return nullptr;
  *rect = RECT{m_x, m_y, m_x + m_cx, m_y + m_cy};
  return rect;
}

// The press point is kept in screen coordinates, like lastMouse, so their difference stays the
// true mouse travel even while the window moves under the pointer. A release clears just the flag;
// the point and rectangle of the last press stay readable.
void CRV_AssistantBase::TrackPress(bool pressed, POINT clientPoint) {
  if (!pressed) {
    m_drag.pressed = false;
    return;
  }
  m_drag.pressed = true;
  m_drag.pressPoint = clientPoint;
  ClientToScreen(&m_drag.pressPoint);
  m_drag.rectAtPress = WindowRectInParent(this);
}

void CRV_AssistantBase::GetDragState(RVAssistantDragState* out) const {
  if (out) *out = m_drag;
}

// ---- timers and animation scheduling ------------------------------------------

void CRV_AssistantBase::AddTimerSlots(int count) {
  // Slots are appended and never removed, so indices handed out earlier stay valid. Slot 0 is the
  // animation timer's.
  if (count > 0) m_timers.resize(m_timers.size() + static_cast<std::size_t>(count));
}

// True means that the slot exists, not that a timer runs: without a window, or when SetTimer
// fails, the id stays 0 and a later call tries again. A timer already running keeps its start time
// and period, whatever the arguments.
bool CRV_AssistantBase::StartTimer(int slot, UINT id, UINT period, DWORD now) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= m_timers.size()) return false;
  RVAssistantTimerEntry& entry = m_timers[static_cast<std::size_t>(slot)];
  if (entry.id == 0) {
    entry.startTime = entry.lastTick = now;
    entry.period = period;
    entry.id = GetSafeHwnd() ? SetTimer(id, period, nullptr) : 0;
  }
  return true;
}

bool CRV_AssistantBase::StopTimer(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= m_timers.size()) return false;
  RVAssistantTimerEntry& entry = m_timers[static_cast<std::size_t>(slot)];
  if (entry.id != 0) {
    if (GetSafeHwnd()) KillTimer(entry.id);
    // Clearing the entry sets its id to 0, which is what lets StartTimer use the slot again.
    entry = RVAssistantTimerEntry{};
  }
  return true;
}

// The unsigned difference stays right when the millisecond clock wraps round. With a period of 30,
// a tick 50 ms after the start is on time and one after 70 ms is late. An id found in no slot
// counts as on time.
bool CRV_AssistantBase::FirstTickOnTime(UINT_PTR id, DWORD now) const {
  for (const RVAssistantTimerEntry& entry : m_timers)
    if (entry.id != 0 && entry.id == id) return now - entry.startTime <= 2 * entry.period;
  return true;
}

void CRV_AssistantBase::GetTimerEntry(int slot, RVAssistantTimerEntry* out) const {
  if (out && slot >= 0 && static_cast<std::size_t>(slot) < m_timers.size()) {
    *out = m_timers[static_cast<std::size_t>(slot)];
  }
}

// The registry holds plain pointers and does not own the parts, so a part must be unregistered
// before it is destroyed. Registering one twice has no further effect.
void CRV_AssistantBase::RegisterAnimated(CRV_AssistantBase* part) {
  if (part) m_registry.insert(part);
}

void CRV_AssistantBase::UnregisterAnimated(CRV_AssistantBase* part) { m_registry.erase(part); }

void CRV_AssistantBase::RequestAnimation(CRV_AssistantBase* part) {
  if (part) part->ModifyFlags(RVASSISTPART_ANIMATING, 0);
  // The flag, not the slot, tells whether motion is under way. A request arriving after
  // AnimateParts cleared the flag but before the next tick stopped the timer finds the timer still
  // running: StartTimer then changes nothing, and the old start time usually makes the next tick
  // count as late, so it is not swallowed.
  if (!(m_flags & RVASSISTPART_TIMER)) {
    ModifyFlags(RVASSISTPART_TIMER | RVASSISTPART_SWALLOW_TIMER, 0);
    StartTimer(0, RVASSIST_TIMER_ANIMATION, RVASSIST_TIMER_ANIMATION_PERIOD, timeGetTime());
  }
}

void CRV_AssistantBase::EndAnimation(CRV_AssistantBase* part) {
  if (part) part->ModifyFlags(0, RVASSISTPART_ANIMATING);
}

// Works in two passes so that geometry changed by any part's step, its own or a neighbour's, is
// complete before windows move. Animate must not unregister the part being stepped, since erasing
// it would invalidate the loop's iterator.
void CRV_AssistantBase::AnimateParts(DWORD now) {
  bool animating = false;
  for (CRV_AssistantBase* part : m_registry) {
    if (!(part->GetFlags() & RVASSISTPART_ANIMATING)) continue;
    if (part->Animate(now)) {
      animating = true;
    } else {
      EndAnimation(part);
    }
  }
  bool placed = false;
  for (CRV_AssistantBase* part : m_registry) {
    // Pending geometry is applied whether or not the part is animating, so a part moved by another
    // one's step is placed in the same tick.
    if (!(part->GetFlags() & RVASSISTPART_GEOMETRY_PENDING)) continue;
    part->ApplyTargetRect(SWP_NOZORDER | SWP_NOACTIVATE);
    part->ModifyFlags(0, RVASSISTPART_GEOMETRY_PENDING | RVASSISTPART_SIZE_CHANGED | RVASSISTPART_POS_CHANGED);
    placed = true;
  }
  // The timer itself runs on for one more tick, and OnAnimationTimer stops it there unless a new
  // request has set the flag again.
  if (!animating) ModifyFlags(0, RVASSISTPART_TIMER);
  if (!placed) return;
  OnPartsPlaced();
  // The frame is drawn before the tick returns: left to the message loop,
  // the screen was shown between the paints of single parts, a topic moved
  // but not yet drawn at its new place and its title still standing at
  // the old one.
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CRV_AssistantBase::OnAnimationTimer(UINT_PTR id, DWORD now) {
  if (id != RVASSIST_TIMER_ANIMATION) return;
  if (m_flags & RVASSISTPART_TIMER) {
    AnimateParts(now);
  } else {
    StopTimer(0);
    // For the screen checks: every part stands at its place, drawn.
    OutputDebugString("assistant panel: the topics came to rest\n");
  }
}

// ---- overridable operations ---------------------------------------------------

BOOL CRV_AssistantBase::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  const BOOL done = CWnd::SetWindowPos(insertAfter, x, y, cx, cy, flags);
  // Comes after the move, so an override that reads window positions finds the new ones.
  if (m_options && (m_options->GetFlags() & RVASSIST_VEILS)) UpdateVeils();
  return done;
}

void CRV_AssistantBase::GetViewRect(RECT* rect) {
  if (!rect) return;
  if (CRV_AssistantScrollWnd* viewport = GetBarViewport()) {
    viewport->GetClientRect(rect);
  } else if (GetSafeHwnd()) {
    GetClientRect(rect);
  } else {
    *rect = RECT{0, 0, 0, 0};
  }
}

// Goes through the virtual SetWindowPos, so a part's override and the veil update take part in
// every placement made by a tick.
void CRV_AssistantBase::ApplyTargetRect(UINT flags) { SetWindowPos(nullptr, m_x, m_y, m_cx, m_cy, flags); }

BOOL CRV_AssistantBase::GetScrollInfo(int bar, SCROLLINFO* info) {
  if (CRV_AssistantScrollWnd* viewport = GetBarViewport()) return viewport->GetBarScrollInfo(bar, info);
  return CWnd::GetScrollInfo(bar, info, SIF_ALL);
}

DWORD CRV_AssistantBase::GetStyle() const {
  if (CRV_AssistantScrollWnd* viewport = GetBarViewport()) return viewport->GetStyle();
  return CWnd::GetStyle();
}

// The style argument is the caller's reading of the current style and matters to a viewport alone.
// OnBarsSwitched is called just when the viewport reports a change.
void CRV_AssistantBase::ModifyStyle(DWORD style, DWORD add, DWORD remove) {
  if (CRV_AssistantScrollWnd* viewport = GetBarViewport()) {
    if (viewport->ShowScrollBars(style, add, remove)) OnBarsSwitched();
    return;
  }
  CWnd::ModifyStyle(remove, add, SWP_FRAMECHANGED);
}

BOOL CRV_AssistantBase::SetScrollInfo(int bar, SCROLLINFO* info) {
  if (CRV_AssistantScrollWnd* viewport = GetBarViewport()) return viewport->SetBarScrollInfo(bar, info);
  return CWnd::SetScrollInfo(bar, info, TRUE);
}

void CRV_AssistantBase::SetScrollPos(int bar, int pos) {
  if (CRV_AssistantScrollWnd* viewport = GetBarViewport()) {
    viewport->SetBarScrollPos(bar, pos);
  } else {
    CWnd::SetScrollPos(bar, pos, TRUE);
  }
}

bool CRV_AssistantBase::OwnsScrollBar(int bar, CWnd* scrollBar) {
  if (CRV_AssistantScrollWnd* viewport = GetBarViewport()) return viewport->IsOwnScrollBar(bar, scrollBar);
  return true;
}

BOOL CRV_AssistantBase::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  // MFC packs WM_NOTIFY into the high word of the code and passes an AFX_NOTIFY as extra; for
  // plain commands extra must not be read as one.
  const bool notification = HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY && extra;
  if (!notification) return FALSE;
  const auto* notify = static_cast<const AFX_NOTIFY*>(extra);
  if (!notify->pNMHDR || notify->pNMHDR->code != TTN_NEEDTEXTA) return FALSE;
  CRV_AssistantWnd* panel = GetAssistantWnd();
  return panel ? panel->ForwardToolTipRequest(id, code, extra, handlerInfo) : FALSE;
}

// ---- scrolling --------------------------------------------------------------------

void CRV_AssistantBase::UpdateScrollBars() {
  if (m_options && (m_options->GetFlags() & RVASSIST_NO_SCROLLBARS)) return;
  RECT view{0, 0, 0, 0};
  RECT content{0, 0, 0, 0};
  GetViewRect(&view);
  if (!GetContentRect(&content)) content = RECT{0, 0, 0, 0};
  DWORD style = GetStyle();
  DWORD add = 0;
  DWORD remove = 0;
  ((content.right - content.left) > (view.right - view.left) ? add : remove) |= WS_HSCROLL;
  ((content.bottom - content.top) > (view.bottom - view.top) ? add : remove) |= WS_VSCROLL;
  // Drops requests that the current style already meets, so an unchanged layout causes no frame
  // change.
  if ((style & add) == add) add = 0;
  if ((style & remove) == 0) remove = 0;
  if (add || remove) ModifyStyle(style, add, remove);

  // Measured again because showing or hiding a bar changes the view, and the content may have been
  // laid out anew.
  GetViewRect(&view);
  if (!GetContentRect(&content)) content = RECT{0, 0, 0, 0};
  style = GetStyle();
  auto apply = [this](int bar, int contentSize, int viewSize, int origin) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = contentSize;
    info.nPage = static_cast<UINT>(viewSize > 0 ? viewSize : 0);
    // The origin is where the content starts relative to the view, so content scrolled up by 120
    // has top -120 and position 120.
    info.nPos = -origin;
    SetScrollInfo(bar, &info);
  };
  if (style & WS_HSCROLL) apply(SB_HORZ, content.right - content.left, view.right - view.left, content.left);
  if (style & WS_VSCROLL) apply(SB_VERT, content.bottom - content.top, view.bottom - view.top, content.top);
}

// Line and page codes move from the current origin, while codes not listed, such as thumb
// tracking, keep the position that came with the message. The line codes have the same values for
// both directions, so one switch serves both bars.
int CRV_AssistantBase::ComputeScrollPos(int bar, int code, int pos, int origin) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(bar, &info)) return pos;
  const int current = -origin;
  const int page = static_cast<int>(info.nPage);
  const int step = m_options ? m_options->GetIntParam(2) : 10;
  int next = pos;
  switch (code) {
    case SB_LINEUP: next = current - step; break;
    case SB_LINEDOWN: next = current + step; break;
    case SB_PAGEUP: next = current - page; break;
    case SB_PAGEDOWN: next = current + page; break;
    default: break;
  }
  if (next < info.nMin) next = info.nMin;
  // This is the furthest position Windows gives a bar with a page: with maximum 900 and page 400
  // it is 501, so a page down from 200 aims at 600 and stops at 501.
  const int last = info.nMax - page + 1;
  if (last >= 0 && next > last) next = last;
  return next;
}

void CRV_AssistantBase::OnScroll(int bar, int code, int pos, CWnd* scrollBar) {
  // The end-of-scroll code carries no movement; let through, its position argument would be taken
  // as a place to scroll to.
  if (!OwnsScrollBar(bar, scrollBar) || code == SB_ENDSCROLL) return;
  RECT content{0, 0, 0, 0};
  GetContentRect(&content);
  const int origin = bar == SB_HORZ ? content.left : content.top;
  const int next = ComputeScrollPos(bar, code, pos, origin);
  // Just the scrolled direction changes; the other keeps the origin read from the content
  // rectangle.
  if (bar == SB_HORZ) {
    content.left = -next;
  } else {
    content.top = -next;
  }
  SetContentOrigin(POINT{content.left, content.top});
  SetScrollPos(bar, next);
}

// ---- messages ----------------------------------------------------------------------

LRESULT CRV_AssistantBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      m_cx = static_cast<short>(LOWORD(lParam));
      m_cy = static_cast<short>(HIWORD(lParam));
      return result;
    }
    case WM_MOVE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // The casts to short keep the sign: a part 10 pixels above its parent's top arrives as 65526
      // and must be stored as -10.
      m_x = static_cast<short>(LOWORD(lParam));
      m_y = static_cast<short>(HIWORD(lParam));
      return result;
    }
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(&client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetBackgroundBrush());
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // With the mouse captured, the release arrives here even when the pointer has left the
      // window. The press is recorded after this call because losing the capture clears it.
      SetCapture();
      TrackPress(true, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return result;
    }
    case WM_LBUTTONUP: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      TrackPress(false);
      // Capture is released just when this window holds it, so one taken by another window during
      // the default handling is left alone.
      if (::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
      return result;
    }
    case WM_MOUSEMOVE: {
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(&point);
      m_drag.lastMouse = point;
      break;
    }
    case WM_CAPTURECHANGED:
      TrackPress(false);
      break;
    case WM_TIMER: {
      const DWORD now = timeGetTime();
      // A late first tick is not swallowed but still uses up the flag, so at most one tick is lost
      // for each start.
      const bool swallow = (m_flags & RVASSISTPART_SWALLOW_TIMER) && FirstTickOnTime(wParam, now);
      ModifyFlags(0, RVASSISTPART_SWALLOW_TIMER);
      if (!swallow) OnAnimationTimer(wParam, now);
      // Updated after the handler, which can therefore still read the time of the previous tick.
      // An entry the handler stopped has id 0 and is passed over.
      for (RVAssistantTimerEntry& entry : m_timers) {
        if (entry.id != 0 && entry.id == wParam) entry.lastTick = now;
      }
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // A null lParam means the window's own bar; otherwise it is the handle of the bar control
      // that sent the message.
      CWnd* from = lParam ? CWnd::FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
      OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, static_cast<short>(LOWORD(wParam)),
               static_cast<short>(HIWORD(wParam)), from);
      return result;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
