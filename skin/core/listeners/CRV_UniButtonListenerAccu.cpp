/*
 * Turns each button event into one delivery over the listener list. Every method wraps the
 * matching listener call in a lambda that captures its arguments by reference, which works because
 * Fire runs it before returning. The event bit is tested against each listener's mask: one
 * registered with 0x0042 gets the down and clicked events and no others. Listeners in the list
 * that are not a CRV_UniButtonListener are skipped by the cast in Fire.
 */
#include "skin/core/listeners/CRV_UniButtonListenerAccu.h"

#include "skin/core/listeners/CRV_UniButtonListener.h"

namespace {
using L = CRV_UniButtonListener;
}  // namespace

CRV_UniButtonListenerAccu::~CRV_UniButtonListenerAccu() = default;

// All selected listeners see the message even after one has handled it. Called from inside another
// handler of this list, it answers false without asking anybody.
bool CRV_UniButtonListenerAccu::OnButtonPreTranslate(const CRV_Sender& sender, MSG* message) {
  return Fire<L>(EventKind::AnyEvent, EVENT_PRETRANSLATE, m_guard, kGuard,
                 [&](L* l) { return l->OnButtonPreTranslate(sender, message); });
}

void CRV_UniButtonListenerAccu::OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  Notify<L>(EVENT_DOWN, m_guard, kGuard, [&](L* l) { l->OnButtonDown(sender, flags, point); });
}

void CRV_UniButtonListenerAccu::OnButtonUp(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  Notify<L>(EVENT_UP, m_guard, kGuard, [&](L* l) { l->OnButtonUp(sender, flags, point); });
}

void CRV_UniButtonListenerAccu::OnButtonDoubleClick(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  Notify<L>(EVENT_DOUBLECLICK, m_guard, kGuard, [&](L* l) { l->OnButtonDoubleClick(sender, flags, point); });
}

// One true is enough for a veto, and the remaining listeners are still told about the move.
bool CRV_UniButtonListenerAccu::OnButtonMoved(const CRV_Sender& sender, int x, int y) {
  return Fire<L>(EventKind::AnyEvent, EVENT_MOVED, m_guard, kGuard, [&](L* l) { return l->OnButtonMoved(sender, x, y); });
}

void CRV_UniButtonListenerAccu::OnButtonRightDown(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  Notify<L>(EVENT_RIGHTDOWN, m_guard, kGuard, [&](L* l) { l->OnButtonRightDown(sender, flags, point); });
}

void CRV_UniButtonListenerAccu::OnButtonRightUp(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  Notify<L>(EVENT_RIGHTUP, m_guard, kGuard, [&](L* l) { l->OnButtonRightUp(sender, flags, point); });
}

void CRV_UniButtonListenerAccu::OnButtonClicked(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  Notify<L>(EVENT_CLICKED, m_guard, kGuard, [&](L* l) { l->OnButtonClicked(sender, flags, point); });
}

void CRV_UniButtonListenerAccu::OnButtonDraw(const CRV_Sender& sender, CDC* dc, const CRect& client) {
  Notify<L>(EVENT_DRAW, m_guard, kGuard, [&](L* l) { l->OnButtonDraw(sender, dc, client); });
}

void CRV_UniButtonListenerAccu::OnButtonMouseMove(const CRV_Sender& sender, const CPoint& point) {
  Notify<L>(EVENT_MOUSEMOVE, m_guard, kGuard, [&](L* l) { l->OnButtonMouseMove(sender, point); });
}

void CRV_UniButtonListenerAccu::OnButtonMouseEnter(const CRV_Sender& sender, const CPoint& point, UINT flags) {
  Notify<L>(EVENT_MOUSEENTER, m_guard, kGuard, [&](L* l) { l->OnButtonMouseEnter(sender, point, flags); });
}

void CRV_UniButtonListenerAccu::OnButtonMouseLeave(const CRV_Sender& sender) {
  Notify<L>(EVENT_MOUSELEAVE, m_guard, kGuard, [&](L* l) { l->OnButtonMouseLeave(sender); });
}

// The one event here whose delivery can end early: after the first false, later listeners are not
// asked. While another event of this list is being delivered the answer is true, so a nested press
// is not vetoed.
bool CRV_UniButtonListenerAccu::OnButtonMayPress(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  return Fire<L>(EventKind::AllEvent, EVENT_MAYPRESS, m_guard, kGuard,
                 [&](L* l) { return l->OnButtonMayPress(sender, flags, point); });
}

void CRV_UniButtonListenerAccu::OnButtonSetFocus(const CRV_Sender& sender, CWnd* losing) {
  Notify<L>(EVENT_SETFOCUS, m_guard, kGuard, [&](L* l) { l->OnButtonSetFocus(sender, losing); });
}

void CRV_UniButtonListenerAccu::OnButtonKillFocus(const CRV_Sender& sender, CWnd* getting) {
  Notify<L>(EVENT_KILLFOCUS, m_guard, kGuard, [&](L* l) { l->OnButtonKillFocus(sender, getting); });
}
