/*
 * Moves a window by linear interpolation between two rectangles while the caller keeps calling
 * Tick. SetUp comes first and ends hidden; Slide then notes the direction and start time, and each
 * Tick places the window until Show or Hide ends the slide and tells the listeners. Reset lets go
 * of the window, and Slide does nothing until the next SetUp.
 */
#include "video/fullscreen/CWindowMover.h"

#include <algorithm>

#include "platform/kernel/Time.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

// The cast drops the fraction: from -40 to 0 at progress 0.25 gives -30.
LONG Between(LONG from, LONG to, double progress) { return from + static_cast<LONG>(progress * (to - from)); }

}  // namespace

CWindowMover::CWindowMover() = default;
CWindowMover::~CWindowMover() = default;

bool CWindowMover::HasWindow() const { return m_window && m_window->GetSafeHwnd(); }

void CWindowMover::SetUp(CWnd* window, const RECT& hidden, const RECT& shown, int durationMs, const RECT* trigger) {
  m_window = window;
  m_hidden = hidden;
  m_shown = shown;
  m_trigger = trigger ? *trigger : shown;
  m_duration = durationMs;
  m_state = kSetUp;
  m_enabled = true;
  // Listeners already added hear OnHidden during set-up too.
  Hide();
}

// The rectangles are the screen's; a child window is placed in its parent.
void CWindowMover::Place(const RECT& screen, bool show) {
  RECT at = screen;
  HWND window = m_window->GetSafeHwnd();
  // A popup takes screen coordinates as they are. For a child whose parent's client area starts at
  // (100, 50), the screen point (120, 60) becomes (20, 10).
  if (::GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) {
    HWND parent = ::GetParent(window);
    POINT corners[2] = {{at.left, at.top}, {at.right, at.bottom}};
    ::ScreenToClient(parent, &corners[0]);
    ::ScreenToClient(parent, &corners[1]);
    at = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  // A window on its way in stays in front of its siblings.
  ::SetWindowPos(window, show ? HWND_TOP : nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 (show ? SWP_SHOWWINDOW : SWP_NOZORDER) | SWP_NOACTIVATE);
  // What the window showed outside its parent was never drawn: a window
  // sliding in is drawn anew, with its controls.
  if (show) ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CWindowMover::Hide() {
  if (HasWindow()) {
    Place(m_hidden, false);
    m_window->ShowWindow(SW_HIDE);
  }
  // The state changes and the listeners are told even without a window. The state is set first, so
  // a listener that asks sees the new one.
  m_state = kHidden;
  ForEachLocked([](IWindowMoverListener* listener) { listener->OnHidden(); });
}

void CWindowMover::Show() {
  if (HasWindow()) {
    m_window->ShowWindow(SW_SHOWNA);
    Place(m_shown, true);
  }
  m_state = kShown;
  ForEachLocked([](IWindowMoverListener* listener) { listener->OnShown(); });
}

void CWindowMover::Slide(Direction direction) {
  if (!m_enabled || !HasWindow()) return;
  if (direction == kShow)
    ::SetWindowPos(m_window->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const DWORD now = ::GetTickCount();
  if (m_state == kMoving) {
    // With a duration of 400 and 100 ms gone, the new start lies 300 ms back: progress 0.75 of the
    // way back is the same place as 0.25 of the way out.
    if (direction == m_direction) return;
    // Going back takes as long as the way so far: the progress mirrors.
    m_start = 2 * now - m_start - static_cast<DWORD>(std::max(m_duration, 1));
    m_direction = direction;
    return;
  }
  // A slide to where the window already rests starts nothing.
  if ((m_state == kHidden && direction == kShow) || (m_state == kShown && direction == kHide) || m_state == kSetUp) {
    m_direction = direction;
    m_state = kMoving;
    m_start = now;
    m_moving = true;
  }
}

void CWindowMover::Tick() {
  if (!m_moving || m_duration <= 0) return;
  // The unsigned difference stays right when the tick count wraps round to zero.
  const double progress = static_cast<double>(static_cast<int>(::GetTickCount() - m_start)) / m_duration;
  if (progress >= 1.0) {
    // Cleared before the listeners run, so that a slide one of them starts is not stopped here.
    m_moving = false;
    if (m_direction == kHide)
      Hide();
    else
      Show();
    return;
  }
  if (!HasWindow()) return;
  const RECT& to = m_direction == kHide ? m_hidden : m_shown;
  const RECT& from = m_direction == kHide ? m_shown : m_hidden;
  const RECT at{Between(from.left, to.left, progress), Between(from.top, to.top, progress),
                Between(from.right, to.right, progress), Between(from.bottom, to.bottom, progress)};
  m_window->ShowWindow(SW_SHOWNA);
  Place(at, true);
}

RECT CWindowMover::GetMovedWindowRect() const {
  RECT rect{0, 0, 0, 0};
  if (HasWindow()) m_window->GetWindowRect(&rect);
  return rect;
}

// The window stays where it is, and no listener is told.
void CWindowMover::Reset() {
  m_window = nullptr;
  m_state = kNone;
  m_enabled = false;
  m_moving = false;
}
