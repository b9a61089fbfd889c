#include "skin/core/menus/CRV_MenuListenerAccu.h"

#include "skin/core/menus/CRV_MenuListener.h"

void CRV_MenuListener::OnItemDrawn(const CRV_Sender&, CDC*, const DRAWITEMSTRUCT*, CRV_MenuItem*) {}

CRV_MenuListenerAccu::~CRV_MenuListenerAccu() = default;

void CRV_MenuListenerAccu::FireItemDrawn(const CRV_Sender& sender, CDC* dc, const DRAWITEMSTRUCT* draw,
                                         CRV_MenuItem* item) {
  Notify<CRV_MenuListener>(EVENT_ITEM_DRAWN, m_guard, 0x1,
                           [&](CRV_MenuListener* listener) { listener->OnItemDrawn(sender, dc, draw, item); });
}
