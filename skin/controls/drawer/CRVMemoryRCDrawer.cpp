#include "skin/controls/drawer/CRVMemoryRCDrawer.h"

#include "skin/core/controlbase/CRV_ControlBase.h"
#include "skin/core/listeners/IRVMemoryRCDrawerListener.h"
#include "skin/core/listeners/tagsRVDrawerMouse.h"

CRVMemoryRCDrawer::CRVMemoryRCDrawer() = default;

CRVMemoryRCDrawer::~CRVMemoryRCDrawer() {
  Fire<IRVMemoryRCDrawerListener>(EventKind::Notification, EVENT_DESTROYED, m_guard, EVENT_DESTROYED,
                                  [this](IRVMemoryRCDrawerListener* l) { return l->OnDrawerDestroyed(this); });
  RemoveAllListeners();
}

CRV_ControlBase* CRVMemoryRCDrawer::Control() { return dynamic_cast<CRV_ControlBase*>(this); }

bool CRVMemoryRCDrawer::ControlRect(RECT& rect) {
  CRV_ControlBase* control = Control();
  if (!control) return false;
  const CRVPoint<int> at = control->GetPosition();
  const CRVSize<int> size = control->GetSize();
  rect = RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
  return true;
}

bool CRVMemoryRCDrawer::IsComposed() {
  return Fire<IRVMemoryRCDrawerListener>(EventKind::AnyEvent, EVENT_COMPOSING, m_guard, EVENT_COMPOSING,
                                         [this](IRVMemoryRCDrawerListener* l) { return l->QueryComposing(this); });
}

void CRVMemoryRCDrawer::Invalidate(bool invalidate) {
  m_invalidating = invalidate;
  if (!invalidate) return;
  RECT rect;
  if (ControlRect(rect))
    Notify<IRVMemoryRCDrawerListener>(EVENT_MOVED, m_guard, EVENT_MOVED,
                                      [&](IRVMemoryRCDrawerListener* l) { l->OnDrawerMoved(this, rect); });
  m_invalidating = false;
}

bool CRVMemoryRCDrawer::ContainsPoint(POINT point) {
  CRV_ControlBase* control = Control();
  if (!control) return false;
  const CRVPoint<int> at = control->GetPosition();
  const CRVSize<int> size = control->GetSize();
  if (point.x < at.x || point.y < at.y || point.x >= at.x + size.cx || point.y >= at.y + size.cy) return false;
  return m_rc.HitTest(point.x - at.x, point.y - at.y);
}

void CRVMemoryRCDrawer::ForwardMouse(tagsRVDrawerMouse& mouse) {
  if (CRV_ControlBase* control = Control()) {
    const CRVPoint<int> at = control->GetPosition();
    mouse.dialogX = at.x + mouse.x;
    mouse.dialogY = at.y + mouse.y;
  }
  Notify<IRVMemoryRCDrawerListener>(EVENT_INPUT, m_guard, EVENT_INPUT,
                                    [&](IRVMemoryRCDrawerListener* l) { l->RouteMouse(this, mouse); });
}

void CRVMemoryRCDrawer::RequestBackground(CDC* target) {
  RECT rect;
  if (!ControlRect(rect)) return;
  Notify<IRVMemoryRCDrawerListener>(EVENT_REDRAW, m_guard, EVENT_REDRAW,
                                    [&](IRVMemoryRCDrawerListener* l) { l->FireInvalidate(this, target, rect); });
}

void CRVMemoryRCDrawer::FireRectChanging() {
  RECT rect;
  if (!ControlRect(rect)) return;
  Notify<IRVMemoryRCDrawerListener>(EVENT_RECT_CHANGING, m_guard, EVENT_RECT_CHANGING,
                                    [&](IRVMemoryRCDrawerListener* l) { l->SetDrawerRect(this, rect); });
}

void CRVMemoryRCDrawer::FireShown() {
  Notify<IRVMemoryRCDrawerListener>(EVENT_SHOWN, m_guard, EVENT_SHOWN,
                                    [&](IRVMemoryRCDrawerListener* l) { l->OnDrawerChanged(this); });
}
