/*
 * Hands each event to Notify with its own event bit and a lambda that calls the matching handler;
 * the SCROLLINFO pointer is passed through uncopied, so listeners work on the caller's record.
 */
#include "skin/controls/scrollbar/CRV_ScrollBarListenerAccu.h"

#include "skin/controls/scrollbar/CRV_ScrollBarListener.h"

namespace {
using L = CRV_ScrollBarListener;
}  // namespace

CRV_ScrollBarListenerAccu::~CRV_ScrollBarListenerAccu() = default;

void CRV_ScrollBarListenerAccu::FirePosChanged(const CRV_Sender& sender, SCROLLINFO* info) {
  Notify<L>(EVENT_POSCHANGED, m_guard, kGuard, [&](L* l) { l->OnScrollBarPosChanged(sender, info); });
}

void CRV_ScrollBarListenerAccu::FireArrow(const CRV_Sender& sender, SCROLLINFO* info, bool less) {
  Notify<L>(EVENT_ARROW, m_guard, kGuard, [&](L* l) { l->OnScrollBarArrow(sender, info, less); });
}
