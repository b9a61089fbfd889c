// How the button answers window messages, the mouse, the keyboard and its
// timers, and what it reports to its listeners and its parent.
#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"
#include "platform/base/CRT.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/listeners/tagsRVDrawerMouse.h"
#include "skin/render/CGUIAnimation.h"
#include "skin/render/CRV_UniButtonGUIBase.h"

namespace {

// These numbers travel in tagsRVDrawerMouse::type: RouteMouse writes them and OnMouse switches on
// them, so both ends must agree. A type without a case there, such as 2, is ignored.
constexpr int kTypeMove = 0;
constexpr int kTypeLeave = 1;
constexpr int kTypeDown = 3;
constexpr int kTypeUp = 4;
constexpr int kTypeDouble = 5;

// Reads the packing that PostToParent writes, with x in the high word and y in the low one, the
// reverse of a normal mouse message. The casts to SHORT keep negative coordinates: 0x0005FFFD
// gives x = 5, y = -3.
CPoint UnpackHighX(LPARAM packed) {
  const DWORD v = static_cast<DWORD>(packed);
  return CPoint(static_cast<SHORT>(HIWORD(v)), static_cast<SHORT>(LOWORD(v)));
}

}  // namespace

// The right and bottom edges lie outside, so a client area from 0 to 20 holds x = 0 to 19.
bool CRV_UniButton::InClient(CPoint point) const {
  const CRect c = ClientRect();
  return point.x >= c.left && point.x < c.right && point.y >= c.top && point.y < c.bottom;
}

// A miss needs both the global switch and RVB_MASKED_BUTTON; without either one, every point
// counts as a hit. The callers test InClient separately, since this asks only about the mask.
bool CRV_UniButton::IsMaskedMiss(CPoint point) const {
  if (!g_bShapedControls || !(GetOptions() & RVB_MASKED_BUTTON)) return false;
  return !const_cast<CRV_UniButton*>(this)->GetMemoryRC().HitTest(point.x, point.y);
}

// The result depends on the route: a posted message returns whether it was queued, a sent one
// returns the parent's answer. When sending, the parent's handler runs before this returns, so
// callers set the button's state first.
LRESULT CRV_UniButton::PostOrSend(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND parent = ParentWindow();
  if (!parent) return 0;
  if (GetOptions() & RVB_POSTMESSAGE_CTRL) return ::PostMessage(parent, message, wParam, lParam);
  return ::SendMessage(parent, message, wParam, lParam);
}

// Hands a mouse event that fell through the mask to the parent, in the parent's client
// coordinates. With g_bShapedControls off it returns 1 without posting anything.
LRESULT CRV_UniButton::PostToParent(UINT message, UINT flags, int x, int y) {
  if (!g_bShapedControls) return 1;
  const HWND parent = ParentWindow();
  if (!parent || !GetSafeHwnd()) return 0;
  POINT p{x, y};
  ::MapWindowPoints(GetSafeHwnd(), parent, &p, 1);
  // The masks keep the low 16 bits of each coordinate, so -3 travels as 0xFFFD and UnpackHighX can
  // restore it. Note that y goes first, into the low word.
  return ::PostMessage(parent, message, flags, MAKELPARAM(p.y & 0xFFFF, p.x & 0xFFFF));
}

// A message number of 0 switches the report off. It carries no parameters, so the parent learns
// that a button was pressed but not which one.
LRESULT CRV_UniButton::SendMouseDownReport() {
  const HWND parent = ParentWindow();
  if (g_controlMouseDownMessage == 0 || !parent) return 0;
  return ::SendMessage(parent, g_controlMouseDownMessage, 0, 0);
}

// A composed button doesn't act on its own window messages but passes them on as a record. The
// exception is a move during a left press, which is handled here directly so that the pressed look
// follows the cursor.
LRESULT CRV_UniButton::RouteMouse(int type, int button, UINT flags, CPoint point, bool isMove) {
  if (IsComposed() && !(isMove && (GetState() & RVB_STATE_CAPTURED))) {
    tagsRVDrawerMouse mouse;
    mouse.type = type;
    mouse.button = button;
    mouse.x = point.x;
    mouse.y = point.y;
    mouse.keys = static_cast<int>(flags);
    ForwardMouse(mouse);
    return 0;
  }
  switch (type) {
    case kTypeMove: return HandleMouseMove(flags, point, true);
    case kTypeDown: return button == 2 ? HandleRButtonDown(flags, point, true) : HandleLButtonDown(flags, point, true);
    case kTypeUp: return button == 2 ? HandleRButtonUp(flags, point, true) : HandleLButtonUp(flags, point, true);
    case kTypeDouble: return HandleDoubleClick(flags, point, true);
    default: return 0;
  }
}

// Takes mouse records in dialog coordinates and subtracts the button's position: dialog point
// (120, 45) with the button at (100, 40) becomes (20, 5). The routed flag goes on as the handlers'
// forwarding argument, which decides whether a masked miss is posted to the parent.
void CRV_UniButton::OnMouse(tagsRVDrawerMouse& mouse, bool routed) {
  const CRVPoint<int> at = GetPosition();
  const CPoint point(mouse.dialogX - at.x, mouse.dialogY - at.y);
  const UINT flags = static_cast<UINT>(mouse.keys);
  switch (mouse.type) {
    case kTypeMove: HandleMouseMove(flags, point, routed); break;
    // This is one of two ways to learn that the mouse left; the other is the hover timer in
    // OnTimerTick, as WindowProc has no case for a leave message.
    case kTypeLeave: OnMouseLeft(); break;
    case kTypeDown:
      if (mouse.button == 1) HandleLButtonDown(flags, point, routed);
      else if (mouse.button == 2) HandleRButtonDown(flags, point, routed);
      break;
    case kTypeUp:
      if (mouse.button == 1) HandleLButtonUp(flags, point, routed);
      else if (mouse.button == 2) HandleRButtonUp(flags, point, routed);
      break;
    case kTypeDouble:
      if (mouse.button == 1) HandleDoubleClick(flags, point, routed);
      break;
    default: break;
  }
}

// ---- the mouse ---------------------------------------------------------------------

LRESULT CRV_UniButton::HandleMouseMove(UINT flags, CPoint point, bool forwarding) {
  // During a left press a move only switches the pressed look; otherwise it deals with focus,
  // hover and effects. Both paths end by storing the point and telling the listeners, which a
  // button without a renderer doesn't reach.
  if (!m_pRenderer) return 0;
  const unsigned int s = GetState();
  if (s & RVB_STATE_CAPTURED) {
    const CRect c = ClientRect();
    // Sliding off the button releases it visually and sliding back presses it again, while the
    // capture bit stays set. Testing the current bit first means a repaint happens at the crossing
    // and not on each move.
    if (InClient(point) && !IsMaskedMiss(point)) {
      if (!(s & RVB_STATE_PRESSED)) {
        AddState(RVB_STATE_PRESSED);
        UpdateRect(&c, FALSE);
      }
    } else if ((s & RVB_STATE_PRESSED) && !(s & RVB_STATE_CHECKED)) {
      // A checked button skips this and keeps its pressed bit when the cursor slides off.
      RemoveState(RVB_STATE_PRESSED);
      UpdateRect(&c, FALSE);
    }
  } else {
    // Lets the focus follow the mouse, but not away from an edit field, not into an inactive
    // window, and not unless the point changed. Windows also sends WM_MOUSEMOVE when the cursor
    // rests, and such a message must not pull the focus.
    if ((GetExtendedFlags() & RVB_XFLG_MOUSEOVERFOCUS) && GetSafeHwnd()) {
      const HWND focus = ::GetFocus();
      // A longer class name is cut to 15 characters, which still can't equal "Edit". The zero fill
      // leaves an empty string when no window has the focus.
      char cls[16] = {};
      if (focus) ::GetClassName(focus, cls, sizeof cls);
      const bool editFocused = focus && _stricmp(cls, "Edit") == 0;
      const HWND active = ::GetActiveWindow();
      if (focus != GetSafeHwnd() && !editFocused && active && ::IsChild(active, GetSafeHwnd()) &&
          (point.x != m_ptLastMouse.x || point.y != m_ptLastMouse.y))
        SetFocus();
    }
    if (IsMaskedMiss(point)) {
      if (forwarding) PostToParent(RVB_MSG_FORWARD_FIRST, flags, point.x, point.y);
    } else {
      // OnMouseLeft undoes this freeze.
      if (m_bEffectOnDIBs) FreezeEffect(TRUE);
      bool entered = false;
      // Entry is noticed by the missing mouse-over bit, and only for buttons with a mouse-over
      // picture; others report no entry and start no hover timer. A left press clears the bit, so
      // the first hit after the release counts as an entry again.
      if (HasSizeOverImage() && !(GetState() & RVB_STATE_MOUSEOVER)) {
        AddState(RVB_STATE_MOUSEOVER);
        entered = true;
        CRV_UniButtonListenerAccu::OnButtonMouseEnter(Sender(), point, flags);
        if (GetSafeHwnd()) {
          KillButtonTimer(m_nHoverTimer);
          // The timer polls every 40 ms for the cursor having gone, because a window gets no more
          // moves once the cursor is outside it.
          m_nHoverTimer = static_cast<UINT>(SetTimer(RVB_TIMER_HOVER, 40));
        }
      }
      // Arms the delay once: not while it is pending and not while a hover effect is on. The
      // effect itself starts in OnTimerTick, if the cursor is still over the button by then.
      if (g_bAnimatedControls && (GetOptions() & RVB_ANIMATION_CTRL) && !(GetState() & RVB_STATE_SUSPENDED) &&
          !m_bHoverEffect && !m_nEffectDelayTimer && GetSafeHwnd())
        m_nEffectDelayTimer = static_cast<UINT>(SetTimer(RVB_TIMER_EFFECTDELAY, 40));
      if (entered) Update(FALSE);
    }
    // The position goes out in the button's own coordinates, unlike in PostToParent, but with the
    // same order of y in the low word and x in the high one.
    if (g_bTooltips && !(GetState() & RVB_STATE_SUSPENDED))
      if (const HWND parent = ParentWindow())
        ::PostMessage(parent, RVB_MSG_MOUSEPOS, m_nUserValue, MAKELPARAM(point.y & 0xFFFF, point.x & 0xFFFF));
  }
  // Stored last, because the focus test above compares the new point with the previous one.
  m_ptLastMouse = point;
  CRV_UniButtonListenerAccu::OnButtonMouseMove(Sender(), point);
  return 0;
}

// An empty picture counts as none. HandleMouseMove uses this to decide whether the button has a
// hover state at all.
bool CRV_UniButton::HasSizeOverImage() const {
  const CRV_DIB* over = GetStateDIB(RVB_DIB_MOUSEOVER);
  return over && !over->IsEmpty();
}

LRESULT CRV_UniButton::HandleLButtonDown(UINT flags, CPoint point, bool forwarding) {
  // A listener can veto the press; then nothing else happens, and even the mouse-down report at
  // the end is skipped.
  if (!CRV_UniButtonListenerAccu::OnButtonMayPress(Sender(), flags, point)) return 0;
  if (InClient(point) && !(GetState() & RVB_STATE_SUSPENDED)) {
    if (IsMaskedMiss(point)) {
      if (forwarding) PostToParent(RVB_MSG_FORWARD_FIRST + 1, flags, point.x, point.y);
    } else if (GetOptions() & RVB_NO_LBUTTONDOWN) {
      // The button gives the press away: the parent receives a normal WM_LBUTTONDOWN in its own
      // client coordinates, with x in the low word. No capture is taken and no state bit changes,
      // so the release won't count as a click.
      if (const HWND parent = ParentWindow()) {
        POINT p = point;
        ::MapWindowPoints(GetSafeHwnd(), parent, &p, 1);
        ::SendMessage(parent, WM_LBUTTONDOWN, flags, MAKELPARAM(p.x & 0xFFFF, p.y & 0xFFFF));
      }
    } else {
      // With the capture, moves and the release reach this window even when the cursor has left
      // it. The state bit is set separately because a button without a window has no system
      // capture, and HandleLButtonUp tests the bit.
      if (GetSafeHwnd()) SetCapture();
      AddState(RVB_STATE_CAPTURED);
      if ((GetOptions() & RVB_FOCUSONLBUTTON) && GetSafeHwnd()) SetFocus();
      // The state is read after SetFocus, since WM_SETFOCUS arrives within that call and adds
      // RVB_STATE_FOCUSED; a value read earlier would wipe that bit out. Pressing also ends the
      // hover look.
      SetState((GetState() | RVB_STATE_PRESSED) & ~RVB_STATE_MOUSEOVER);
      StopRunningEffect();
      const CRect c = ClientRect();
      UpdateRect(&c, FALSE);
      CRV_UniButtonListenerAccu::OnButtonDown(Sender(), flags, point);
      if (ParentWindow()) {
        // The listeners hear first, then the parent gets RVB_MSG_PRESS and the press notice. For
        // command id 100 the notice's wParam is 0x90020064: the code in the high word, the id in
        // the low one.
        PostOrSend(RVB_MSG_PRESS, 0, 0);
        PostOrSend(WM_COMMAND, MAKEWPARAM(m_nCommandId & 0xFFFF, RVB_CODE_PRESSED),
                   reinterpret_cast<LPARAM>(GetSafeHwnd()));
      }
      // Does nothing unless the button has RVB_PRESS_BUTTON.
      StartAutoRepeat(kRepeatStart);
    }
  }
  // Sent even when the press missed, was given away or met a suspended button.
  return SendMouseDownReport();
}

LRESULT CRV_UniButton::HandleLButtonUp(UINT flags, CPoint point, bool forwarding) {
  // A release without a press of our own is no click. It goes on to the parent if it fell through
  // the mask; with shaping switched off, PostToParent posts nothing.
  if (!(GetState() & RVB_STATE_CAPTURED)) {
    if (g_bShapedControls && !IsMaskedMiss(point)) return 0;
    if (forwarding) PostToParent(RVB_MSG_FORWARD_FIRST + 2, flags, point.x, point.y);
    return 0;
  }
  StopAutoRepeat();
  // ReleaseCapture delivers WM_CAPTURECHANGED before it returns, so OnCaptureLost has already
  // cleared these bits. RemoveState is still needed for a button that didn't hold the system
  // capture.
  if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
  RemoveState(RVB_STATE_PRESSED | RVB_STATE_CAPTURED);
  const bool inside = InClient(point);
  // A status button flips its check on a release inside: checked becomes unchecked and back. A
  // radio button that is already checked is left alone, so a click can't leave its group without a
  // choice.
  if ((GetOptions() & RVB_STATUS) && inside && !IsMaskedMiss(point) &&
      !((GetOptions() & RVB_RADIO) && (GetState() & RVB_STATE_CHECKED))) {
    SetState(GetState() ^ RVB_STATE_CHECKED);
    UncheckRadioGroup();
  }
  StopRunningEffect();
  const CRect c = ClientRect();
  UpdateRect(&c, FALSE);
  if ((GetOptions() & RVB_COLORBUTTON) && m_bColorChoice) ChooseColor(GetParentWindow());
  // Every release of a captured press is reported here, but a click needs the release to be inside
  // and a parent to exist.
  CRV_UniButtonListenerAccu::OnButtonUp(Sender(), flags, point);
  const HWND parent = ParentWindow();
  if (!inside || !parent) return 0;
  CRV_UniButtonListenerAccu::OnButtonClicked(Sender(), flags, point);
  // Both messages are posted regardless of RVB_POSTMESSAGE_CTRL, so the parent acts on them after
  // this method is done with the button. The notice with RVB_CODE_CLICKED is queued ahead of the
  // plain command.
  const LPARAM self = reinterpret_cast<LPARAM>(GetSafeHwnd());
  ::PostMessage(parent, WM_COMMAND, MAKEWPARAM(m_nCommandId & 0xFFFF, RVB_CODE_CLICKED), self);
  ::PostMessage(parent, WM_COMMAND, m_nCommandId & 0xFFFF, self);
  return 0;
}

LRESULT CRV_UniButton::HandleDoubleClick(UINT flags, CPoint point, bool forwarding) {
  if (!InClient(point) || (GetOptions() & RVB_NO_LBUTTONDOWN) || (GetState() & RVB_STATE_SUSPENDED)) return 0;
  if (IsMaskedMiss(point)) {
    if (forwarding) PostToParent(RVB_MSG_FORWARD_FIRST + 3, flags, point.x, point.y);
    return 0;
  }
  // Windows sends a double click in place of the second button-down, so the button is captured and
  // pressed here as well. The release that follows then passes the capture test in HandleLButtonUp
  // and counts as a second click. Auto-repeat isn't started on this path.
  if (GetSafeHwnd()) SetCapture();
  AddState(RVB_STATE_CAPTURED | RVB_STATE_PRESSED);
  const CRect c = ClientRect();
  UpdateRect(&c, FALSE);
  CRV_UniButtonListenerAccu::OnButtonDoubleClick(Sender(), flags, point);
  if (ParentWindow())
    PostOrSend(WM_COMMAND, MAKEWPARAM(m_nCommandId & 0xFFFF, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(GetSafeHwnd()));
  return 0;
}

LRESULT CRV_UniButton::HandleRButtonDown(UINT flags, CPoint point, bool forwarding) {
  if (InClient(point)) {
    if (!IsMaskedMiss(point)) {
      if (GetSafeHwnd()) SetCapture();
      // The right button has its own bit, so its release isn't mistaken for the end of a left
      // press and causes no WM_COMMAND click.
      AddState(RVB_STATE_RCAPTURED);
    } else if (forwarding) {
      PostToParent(RVB_MSG_FORWARD_FIRST + 4, flags, point.x, point.y);
    }
    // Listeners hear of a right press even when it fell through the mask.
    CRV_UniButtonListenerAccu::OnButtonRightDown(Sender(), flags, point);
  }
  return SendMouseDownReport();
}

LRESULT CRV_UniButton::HandleRButtonUp(UINT flags, CPoint point, bool forwarding) {
  if (!(GetState() & RVB_STATE_RCAPTURED)) return 0;
  if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
  RemoveState(RVB_STATE_RCAPTURED);
  // Dragging off the button before letting go cancels the right click: neither listeners nor
  // parent are told.
  if (!InClient(point)) return 0;
  CRV_UniButtonListenerAccu::OnButtonRightUp(Sender(), flags, point);
  if (IsMaskedMiss(point)) {
    if (forwarding) PostToParent(RVB_MSG_FORWARD_FIRST + 5, flags, point.x, point.y);
    return 0;
  }
  if (ParentWindow()) PostOrSend(WM_COMMAND, MAKEWPARAM(m_nCommandId & 0xFFFF, 2), reinterpret_cast<LPARAM>(GetSafeHwnd()));
  return 0;
}

// Handles mouse events that come back from the parent. The offsets match those used with
// RVB_MSG_FORWARD_FIRST: 0x9013 - 0x9011 = 2 is a left release, posted earlier as 0x900C.
// Forwarding is false throughout, as a second masked miss would otherwise bounce between the two
// windows without end.
LRESULT CRV_UniButton::OnForwardedMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!g_bShapedControls) return 0;
  const CPoint point = UnpackHighX(lParam);
  const UINT flags = static_cast<UINT>(wParam);
  switch (message - RVB_MSG_REPLAY_FIRST) {
    case 0: HandleMouseMove(flags, point, false); break;
    case 1: HandleLButtonDown(flags, point, false); break;
    case 2: HandleLButtonUp(flags, point, false); break;
    case 3: HandleDoubleClick(flags, point, false); break;
    case 4: HandleRButtonDown(flags, point, false); break;
    case 5: HandleRButtonUp(flags, point, false); break;
    default: break;
  }
  return 0;
}

// Ends a press without a click, for example when another window takes the capture. The check mark
// stays as it was. HandleLButtonUp also comes through here by way of ReleaseCapture.
void CRV_UniButton::OnCaptureLost() {
  StopAutoRepeat();
  RemoveState(RVB_STATE_CAPTURED | RVB_STATE_RCAPTURED | RVB_STATE_PRESSED);
  StopRunningEffect();
  const CRect c = ClientRect();
  UpdateRect(&c, FALSE);
}

// The polling timer stops first, so one departure isn't reported again at the next tick. Listeners
// are told last, when the button is already in its normal state.
void CRV_UniButton::OnMouseLeft() {
  KillButtonTimer(m_nHoverTimer);
  RemoveState(RVB_STATE_MOUSEOVER);
  if (m_bEffectFrozen) FreezeEffect(FALSE);
  Update(FALSE);
  CRV_UniButtonListenerAccu::OnButtonMouseLeave(CRV_Sender(this, m_nCommandId));
}

// Asks for the real cursor position, since timer ticks bring none and the last mouse message may
// be old. Without a window the answer is no.
bool CRV_UniButton::IsCursorOver() {
  if (!GetSafeHwnd()) return false;
  POINT p;
  ::GetCursorPos(&p);
  ScreenToClient(&p);
  if (!InClient(CPoint(p))) return false;
  if (IsComposed()) {
    // ContainsPoint is asked in dialog coordinates, so the position that OnMouse subtracts is
    // added back.
    const CRVPoint<int> at = GetPosition();
    return ContainsPoint(POINT{p.x + at.x, p.y + at.y});
  }
  return true;
}

// ---- auto-repeat and timers -----------------------------------------------------------

void CRV_UniButton::StartAutoRepeat(int interval) {
  // An interval of -1 means the next, shorter step. Each tick takes off 1 ms, and at certain
  // values the interval jumps: from 110 it takes ten ticks to reach 100, which becomes 70; five
  // more reach 65, which becomes 45; twenty more reach 25, which becomes 20. The jumps make a held
  // button speed up noticeably.
  if (!(GetOptions() & RVB_PRESS_BUTTON)) return;
  KillButtonTimer(m_nRepeatTimer);
  if (interval != -1) {
    m_nRepeatInterval = interval;
  } else {
    --m_nRepeatInterval;
    if (m_nRepeatInterval == 151) m_nRepeatInterval = 110;
    if (m_nRepeatInterval == 100) m_nRepeatInterval = 70;
    if (m_nRepeatInterval == 65) m_nRepeatInterval = 45;
    if (m_nRepeatInterval == 25) m_nRepeatInterval = 20;
  }
  // Without this floor the interval would sink past zero and wrap to a huge number in the cast to
  // UINT.
  if (m_nRepeatInterval < kRepeatFloor) m_nRepeatInterval = kRepeatFloor;
  if (GetSafeHwnd())
    m_nRepeatTimer = static_cast<UINT>(SetTimer(RVB_TIMER_REPEAT, static_cast<UINT>(m_nRepeatInterval)));
}

void CRV_UniButton::StopAutoRepeat() {
  if (!(GetOptions() & RVB_PRESS_BUTTON)) return;
  KillButtonTimer(m_nRepeatTimer);
  // Resetting the interval makes the next press start slowly again.
  m_nRepeatInterval = kRepeatStart;
}

// Each tick acts like a press: listeners get OnButtonDown and the parent a plain WM_COMMAND. A
// tick has no mouse position, so the centre stands in for it, (40, 12) in an 80 by 24 button. The
// timer is then set again with a shorter interval.
void CRV_UniButton::OnRepeatTick() {
  const HWND parent = ParentWindow();
  if (!(GetOptions() & RVB_PRESS_BUTTON) || !parent) return;
  const CRect c = ClientRect();
  CRV_UniButtonListenerAccu::OnButtonDown(Sender(), 0, CPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2));
  ::PostMessage(parent, WM_COMMAND, m_nCommandId & 0xFFFF, reinterpret_cast<LPARAM>(GetSafeHwnd()));
  StartAutoRepeat(-1);
}

void CRV_UniButton::OnTimerTick(UINT_PTR id) {
  // Zero means "no timer" in the members compared below, so an id of 0 would match a timer that
  // isn't running.
  if (id == 0) return;
  if (id == m_nRepeatTimer) {
    OnRepeatTick();
  } else if (id == m_nHoverTimer) {
    if (!IsCursorOver()) OnMouseLeft();
  } else if (g_bAnimatedControls) {
    if (id == m_nEffectTimer && m_pEffect) {
      if (!m_bEffectOnDIBs) {
        // m_bFadeRequested ensures the fade-out is requested once and not again at each tick while
        // the cursor is away.
        if (!IsCursorOver() && !m_bFadeRequested) {
          m_pEffect->FadeOut();
          m_bFadeRequested = 1;
          if (m_nEffectLoopTimer) {
            m_bHoverEffect = 0;
            KillButtonTimer(m_nEffectLoopTimer);
          }
        }
        // The effect advances only after OnPaint or Repaint has set this flag, so a frame that
        // hasn't been shown isn't skipped. A true result from Step ends the effect.
        if (m_bEffectRepaint) {
          if (m_pEffect->Step()) StartEffect(FALSE, nullptr, nullptr);
          m_bEffectRepaint = 0;
          Update(FALSE);
        }
      } else if (m_pEffect->Step()) {
        StartEffect(FALSE, nullptr, nullptr);
      } else {
        Update(FALSE);
        // An effect on the pictures ignores the cursor: once fully in, it turns round and fades
        // out by itself.
        if (m_pEffect->IsFullyIn() && !m_bFadeRequested) {
          m_pEffect->FadeOut();
          m_bFadeRequested = 1;
        }
      }
      if (m_pRenderer) m_pRenderer->Invalidate(this);
    } else if (id == m_nEffectDelayTimer && !m_bEffectOnDIBs) {
      if (IsCursorOver()) {
        // The cursor has stayed, so the effect starts and the loop timer takes over from the delay
        // timer to watch for the cursor leaving.
        m_bHoverEffect = 1;
        KillButtonTimer(m_nEffectDelayTimer);
        KillButtonTimer(m_nEffectLoopTimer);
        m_nEffectLoopTimer = static_cast<UINT>(SetTimer(RVB_TIMER_EFFECTLOOP, 40));
        StartEffect(TRUE, nullptr, nullptr);
      }
    } else if (id == m_nEffectLoopTimer && !m_bEffectOnDIBs) {
      if (!IsCursorOver()) {
        // Clearing this flag lets HandleMouseMove arm the delay again at the next visit.
        m_bHoverEffect = 0;
        KillButtonTimer(m_nEffectLoopTimer);
        if (m_bEffectRunning && m_pEffect && !m_bFadeRequested) {
          m_pEffect->FadeOut();
          m_bFadeRequested = 1;
        }
      }
    }
  }
  // Icon animation sees every tick with a nonzero id, including those already handled above.
  OnIconTimer(static_cast<unsigned>(id));
}

// ---- painting and size ---------------------------------------------------------------

void CRV_UniButton::OnPaint() {
  // Must be created even if nothing gets drawn: it validates the update region, and without that
  // Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  const CRect c = ClientRect();
  RECT whole{0, 0, c.Width(), c.Height()};
  if (IsComposed()) {
    const HWND parent = ParentWindow();
    // With WS_CLIPCHILDREN the parent can't draw inside the button's area, so the button copies
    // its picture itself. Otherwise it leaves the screen alone.
    if (parent && (::GetWindowLong(parent, GWL_STYLE) & WS_CLIPCHILDREN)) GetMemoryRC().Blit(&dc, &whole, 0);
  } else {
    Draw(&dc, &c);
    if (g_bShapedControls && (GetOptions() & RVB_MASKED_BUTTON)) {
      bool done = false;
      // A failed masked copy is remembered, so later paints go straight to the pixel loop.
      if (m_bMaskUsable) {
        done = GetMemoryRC().Blit(&dc, &whole, 4);
        if (!done) m_bMaskUsable = 0;
      }
      CDC* source = GetMemoryRC().GetDrawDC();
      if (!done && source) {
        // The slow way: only points the mask accepts are copied and the rest keep what is on
        // screen. A 100 by 30 button takes 3000 hit tests per paint.
        for (int y = 0; y < c.Height(); ++y)
          for (int x = 0; x < c.Width(); ++x)
            if (GetMemoryRC().HitTest(x, y)) ::SetPixel(dc.GetSafeHdc(), x, y, ::GetPixel(source->GetSafeHdc(), x, y));
      }
    } else {
      // Only the size of m_rcPaintSource is used, placed at the origin; an empty one means the
      // whole client area.
      const CRect source(m_rcPaintSource);
      RECT r = source.IsRectEmpty() ? whole : RECT{0, 0, source.Width(), source.Height()};
      GetMemoryRC().Blit(&dc, &r, 0);
    }
  }
  if (g_bAnimatedControls) m_bEffectRepaint = 1;
}

// Draws at once through a client DC, outside WM_PAINT, and ignores its argument.
void CRV_UniButton::Repaint(CDC*) {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  const CRect c = ClientRect();
  Draw(&dc, &c);
  if (g_bAnimatedControls) m_bEffectRepaint = 1;
}

void CRV_UniButton::OnSizeChanged(int cx, int cy) {
  if (m_pRenderer) {
    // The surface gets its new size before the renderer regenerates its faces. This also happens
    // when the size turns out unchanged, as the test for that comes later.
    GetMemoryRC().SetSize(GetSize());
    // Faces generated for the old size would leave the rest of the button
    // unpainted.
    m_pRenderer->RegenerateForSize(this);
    m_pRenderer->Invalidate(this);
  }
  if (!g_bDrawControls || (GetExtendedFlags() & RVB_XFLG_GENERICDRAWING)) {
    Update(TRUE);
    return;
  }
  // Nothing more is needed before initialisation or when the size is the same. Otherwise the
  // origin stays and only the far edges move: left 3 and cx 80 give right 83.
  if (!GetInitialized() || (m_client.right - m_client.left == cx && m_client.bottom - m_client.top == cy)) return;
  m_client.right = m_client.left + cx;
  m_client.bottom = m_client.top + cy;
  // The effect is stopped before its buffers are resized.
  StartEffect(FALSE, nullptr, nullptr);
  if (GetOptions() & RVB_MASKED_BUTTON)
    if (SmartPointer<CVisibilityMask> mask = GetMemoryRC().GetVisibilityMask()) mask->Scale(cx, cy);
  ResizeEffectBuffers();
  Update(TRUE);
}

// ---- the message map -----------------------------------------------------------------

void CRV_UniButton::PreSubclassWindow() {
  // The check is read before the base call and before MFC installs its own window procedure, so
  // the original control answers. Its state thus survives the subclassing.
  const BOOL checked = ::SendMessage(GetSafeHwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  CRV_SimpleControl::PreSubclassWindow();
  SetCheck(checked, FALSE);
}

BOOL CRV_UniButton::PreTranslateMessage(MSG* message) {
  // Listeners see key-down messages first, and one that returns true keeps the key from the usual
  // dialog handling.
  if (message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN))
    if (CRV_UniButtonListenerAccu::OnButtonPreTranslate(Sender(), message)) return TRUE;
  return CRV_SimpleControl::PreTranslateMessage(message);
}

LRESULT CRV_UniButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= RVB_MSG_REPLAY_FIRST && message <= RVB_MSG_REPLAY_LAST)
    return OnForwardedMouse(message, wParam, lParam);
  // These numbers are variables and can't be case labels. The test against zero matters because
  // WM_NULL is 0 and would match a number that isn't set.
  if (g_nDoDropMessage && message == g_nDoDropMessage) {
    if (const HWND parent = ParentWindow()) ::SendMessage(parent, RVB_MSG_DODROP, m_nCommandId, lParam);
    return 1;
  }
  if (g_nQueryDropMessage && message == g_nQueryDropMessage) {
    const HWND parent = ParentWindow();
    return parent ? ::SendMessage(parent, RVB_MSG_QUERYDROP, m_nCommandId, lParam) : 0;
  }
  const CPoint point(lParam);
  const UINT flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_STYLECHANGING:
      // The proposed style can still be changed in this message, so the tab stop is removed before
      // Windows applies it.
      if (static_cast<int>(wParam) == GWL_STYLE && (GetExtendedFlags() & RVB_XFLG_NOTABSTOP) && lParam)
        reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew &= ~static_cast<DWORD>(WS_TABSTOP);
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN: return RouteMouse(kTypeDown, 1, flags, point, false);
    case WM_LBUTTONUP: return RouteMouse(kTypeUp, 1, flags, point, false);
    case WM_LBUTTONDBLCLK: return RouteMouse(kTypeDouble, 1, flags, point, false);
    case WM_RBUTTONDOWN: return RouteMouse(kTypeDown, 2, flags, point, false);
    case WM_RBUTTONUP: return RouteMouse(kTypeUp, 2, flags, point, false);
    case WM_MOUSEMOVE: return RouteMouse(kTypeMove, 0, flags, point, true);
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SETFOCUS: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      AddState(RVB_STATE_FOCUSED);
      Update(FALSE);
      CRV_UniButtonListenerAccu::OnButtonSetFocus(Sender(), CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      RemoveState(RVB_STATE_FOCUSED);
      Update(FALSE);
      // Losing the focus ends auto-repeat, even if the mouse button is still down.
      StopAutoRepeat();
      CRV_UniButtonListenerAccu::OnButtonKillFocus(Sender(), CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
      return result;
    }
    case WM_TIMER:
      OnTimerTick(static_cast<UINT_PTR>(wParam));
      return 0;
    case WM_ENABLE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      Update(FALSE);
      return result;
    }
    case WM_DESTROY:
      SetCheck(FALSE, TRUE);
      StopAutoRepeat();
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_WINDOWPOSCHANGING: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos && (pos->flags & (SWP_NOSIZE | SWP_NOMOVE))) FireRectChanging();
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      OnSizeChanged(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))),
                    static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
      return result;
    }
    case WM_MOVE: {
      // A listener that returns true swallows the move, and the base class doesn't see it.
      if (CRV_UniButtonListenerAccu::OnButtonMoved(Sender(), point.x, point.y)) return 0;
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      if (IsComposed()) CRVMemoryRCDrawer::Invalidate(true);
      return result;
    }
    case WM_SHOWWINDOW:
      if (IsComposed()) {
        FireShown();
        return 0;
      }
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_GETDLGCODE: {
      // The dialog manager gets all keys sent here only when neither option is set. With either
      // one, the codes returned leave Tab and arrow keys to the dialog.
      LRESULT code = 0;
      if (GetOptions() & RVB_RADIO) code |= DLGC_RADIOBUTTON;
      if (GetOptions() & RVB_HANDLE_SHORTCUTS) code |= DLGC_BUTTON;
      return code ? code : DLGC_WANTALLKEYS;
    }
    case BM_SETCHECK:
      // Values other than 0 and 1, such as BST_INDETERMINATE, don't change the check.
      if (wParam == 0 || wParam == 1) SetCheck(wParam == 1, TRUE);
      if (!(GetExtendedFlags() & RVB_XFLG_NOTABSTOPREMOVE)) ModifyStyle(WS_TABSTOP, 0);
      return 1;
    case BM_GETCHECK: return GetCheck();
    // Answered here, so a subclassed system button doesn't draw its own highlight over the skin.
    case BM_SETSTATE: return 1;
    case WM_SETTEXT: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      Update(FALSE);
      return result;
    }
    case WM_GETFONT:
      if (m_pRenderer)
        if (SmartPointer<CFont> font = m_pRenderer->GetCurrentFont())
          if (font->GetSafeHandle()) return reinterpret_cast<LRESULT>(font->GetSafeHandle());
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
    case WM_CAPTURECHANGED: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      OnCaptureLost();
      return result;
    }
    case WM_KEYDOWN: {
      const LRESULT result = CRV_SimpleControl::WindowProc(message, wParam, lParam);
      // The button's own key handling runs after the base class has seen the key.
      HandleKey(static_cast<UINT>(wParam));
      return result;
    }
    default:
      return CRV_SimpleControl::WindowProc(message, wParam, lParam);
  }
}
