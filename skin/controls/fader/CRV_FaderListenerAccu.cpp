/*
 * Turns each slider event into a call on the registered listeners, handing the base a lambda that
 * forwards the arguments. Plain reports go through Notify and ignore what listeners do; the two
 * questions go through Fire, whose callbacks return a bool. All of them pass the same m_guard.
 */
#include "skin/controls/fader/CRV_FaderListenerAccu.h"

#include "skin/controls/fader/CRV_FaderListener.h"

namespace {
}  // namespace

CRV_FaderListenerAccu::~CRV_FaderListenerAccu() = default;

void CRV_FaderListenerAccu::FirePosChanged(const CRV_Sender& sender, long position, int horizontal) {
  // The lambda captures sender and the arguments by reference, so it must run before this method
  // returns and must not be stored.
  Notify<CRV_FaderListener>(EVENT_POSCHANGED, m_guard, EVENT_POSCHANGED,
            [&](CRV_FaderListener* l) { l->OnFaderPosChanged(sender, position, horizontal); });
}

void CRV_FaderListenerAccu::FireKeyDown(const CRV_Sender& sender, UINT key, UINT repeat, UINT flags) {
  Notify<CRV_FaderListener>(EVENT_KEYDOWN, m_guard, EVENT_KEYDOWN, [&](CRV_FaderListener* l) { l->OnFaderKeyDown(sender, key, repeat, flags); });
}

void CRV_FaderListenerAccu::FireKeyUp(const CRV_Sender& sender, UINT key, UINT repeat, UINT flags) {
  Notify<CRV_FaderListener>(EVENT_KEYUP, m_guard, EVENT_KEYUP, [&](CRV_FaderListener* l) { l->OnFaderKeyUp(sender, key, repeat, flags); });
}

void CRV_FaderListenerAccu::FireMouseButton(const CRV_Sender& sender, int what, UINT id) {
  Notify<CRV_FaderListener>(EVENT_MOUSEBUTTON, m_guard, EVENT_MOUSEBUTTON, [&](CRV_FaderListener* l) { l->OnFaderMouseButton(sender, what, id); });
}

bool CRV_FaderListenerAccu::FireZoomPaint(const CRV_Sender& sender, CDC* dc, const RECT& rect) {
  bool painted = false;
  Fire<CRV_FaderListener>(EventKind::AllEvent, EVENT_ZOOMPAINT, m_guard, EVENT_ZOOMPAINT, [&](CRV_FaderListener* l) {
    // Each call overwrites the flag, so the last listener called decides the result; with none
    // called it stays false.
    painted = l->OnFaderZoomPaint(sender, dc, rect);
    // Inverted for Fire: a listener that painted yields false here, while the method itself still
    // returns true.
    return !painted;
  });
  return painted;
}

bool CRV_FaderListenerAccu::FireQueryPageStep(const CRV_Sender& sender, int step) {
  // Here the listener's answer is passed on unchanged, and Fire's own result is the reply.
  return Fire<CRV_FaderListener>(EventKind::AllEvent, EVENT_QUERYPAGESTEP, m_guard, EVENT_QUERYPAGESTEP,
                 [&](CRV_FaderListener* l) { return l->OnFaderQueryPageStep(sender, step); });
}

void CRV_FaderListenerAccu::FirePageStep(const CRV_Sender& sender, int step) {
  Notify<CRV_FaderListener>(EVENT_PAGESTEP, m_guard, EVENT_PAGESTEP, [&](CRV_FaderListener* l) { l->OnFaderPageStep(sender, step); });
}
