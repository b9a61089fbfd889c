/*
 * Sends the edit's events on to its listeners. Each Fire method hands Notify its own event bit,
 * the guard word and a lambda that calls the matching CRV_EditListener handler. The lambdas
 * capture by reference, so they may not be kept after the Fire method returns. A new event needs a
 * bit that no other event uses and the same m_guard and kGuard pair as the rest.
 */
#include "skin/controls/edit/CRV_EditListenerAccu.h"

#include "skin/controls/edit/CRV_EditListener.h"

CRV_EditListenerAccu::~CRV_EditListenerAccu() = default;

void CRV_EditListenerAccu::FireEditChanged(const CRV_Sender& sender) {
  Notify<CRV_EditListener>(EVENT_CHANGED, m_guard, kGuard, [&](CRV_EditListener* l) { l->OnEditChanged(sender); });
}

void CRV_EditListenerAccu::FireEditValueSet(const CRV_Sender& sender) {
  Notify<CRV_EditListener>(EVENT_VALUESET, m_guard, kGuard, [&](CRV_EditListener* l) { l->OnEditValueSet(sender); });
}

void CRV_EditListenerAccu::FireEditSetFocus(const CRV_Sender& sender) {
  Notify<CRV_EditListener>(EVENT_SETFOCUS, m_guard, kGuard, [&](CRV_EditListener* l) { l->OnEditSetFocus(sender); });
}

void CRV_EditListenerAccu::FireEditEnable(const CRV_Sender& sender, bool enabled) {
  Notify<CRV_EditListener>(EVENT_ENABLE, m_guard, kGuard,
                           [&](CRV_EditListener* l) { l->OnEditEnable(sender, enabled); });
}

void CRV_EditListenerAccu::FireEditDestroy(const CRV_Sender& sender) {
  Notify<CRV_EditListener>(EVENT_DESTROY, m_guard, kGuard, [&](CRV_EditListener* l) { l->OnEditDestroy(sender); });
}

void CRV_EditListenerAccu::FireEditKillFocus(const CRV_Sender& sender) {
  Notify<CRV_EditListener>(EVENT_KILLFOCUS, m_guard, kGuard,
                           [&](CRV_EditListener* l) { l->OnEditKillFocus(sender); });
}
