#include "skin/controls/fader/CRV_FaderListenerAccu.h"

#include "skin/controls/fader/CRV_FaderListener.h"

namespace {
using L = CRV_FaderListener;
}  // namespace

CRV_FaderListenerAccu::~CRV_FaderListenerAccu() = default;

void CRV_FaderListenerAccu::FirePosChanged(const CRV_Sender& sender, long position, int horizontal) {
  Notify<L>(EVENT_POSCHANGED, m_guard, EVENT_POSCHANGED,
            [&](L* l) { l->OnFaderPosChanged(sender, position, horizontal); });
}

void CRV_FaderListenerAccu::FireKeyDown(const CRV_Sender& sender, UINT key, UINT repeat, UINT flags) {
  Notify<L>(EVENT_KEYDOWN, m_guard, EVENT_KEYDOWN, [&](L* l) { l->OnFaderKeyDown(sender, key, repeat, flags); });
}

void CRV_FaderListenerAccu::FireKeyUp(const CRV_Sender& sender, UINT key, UINT repeat, UINT flags) {
  Notify<L>(EVENT_KEYUP, m_guard, EVENT_KEYUP, [&](L* l) { l->OnFaderKeyUp(sender, key, repeat, flags); });
}

void CRV_FaderListenerAccu::FireMouseButton(const CRV_Sender& sender, int what, UINT id) {
  Notify<L>(EVENT_MOUSEBUTTON, m_guard, EVENT_MOUSEBUTTON, [&](L* l) { l->OnFaderMouseButton(sender, what, id); });
}

bool CRV_FaderListenerAccu::FireZoomPaint(const CRV_Sender& sender, CDC* dc, const RECT& rect) {
  bool painted = false;
  Fire<L>(EventKind::AllEvent, EVENT_ZOOMPAINT, m_guard, EVENT_ZOOMPAINT, [&](L* l) {
    painted = l->OnFaderZoomPaint(sender, dc, rect);
    return !painted;
  });
  return painted;
}

bool CRV_FaderListenerAccu::FireQueryPageStep(const CRV_Sender& sender, int step) {
  return Fire<L>(EventKind::AllEvent, EVENT_QUERYPAGESTEP, m_guard, EVENT_QUERYPAGESTEP,
                 [&](L* l) { return l->OnFaderQueryPageStep(sender, step); });
}

void CRV_FaderListenerAccu::FirePageStep(const CRV_Sender& sender, int step) {
  Notify<L>(EVENT_PAGESTEP, m_guard, EVENT_PAGESTEP, [&](L* l) { l->OnFaderPageStep(sender, step); });
}
