/*
 * Hands the caller's function to the base class's dispatch once per listener, with m_firing shared
 * by both delivery paths.
 */
#include "skin/controls/pointfield/CRV_PointFieldListenerAccu.h"

#include "skin/controls/pointfield/CRV_PointFieldListener.h"

CRV_PointFieldListenerAccu::~CRV_PointFieldListenerAccu() = default;

void CRV_PointFieldListenerAccu::FireEach(DWORD event, const std::function<void(CRV_PointFieldListener*)>& call) {
  Notify<CRV_PointFieldListener>(event, m_firing, 0x1, [&](CRV_PointFieldListener* l) { call(l); });
}

bool CRV_PointFieldListenerAccu::FireAll(DWORD event, const std::function<bool(CRV_PointFieldListener*)>& call) {
  bool all = true;
  Fire<CRV_PointFieldListener>(EventKind::Notification, event, m_firing, 0x1, [&](CRV_PointFieldListener* l) {
    // A refusal is only recorded here; the lambda returns true either way, so its result never
    // carries the refusal.
    if (!call(l)) all = false;
    return true;
  });
  return all;
}
