#include "skin/controls/label/CRV_StaticListenerAccu.h"

#include "skin/controls/label/CRV_StaticListener.h"

CRV_StaticListenerAccu::~CRV_StaticListenerAccu() = default;

void CRV_StaticListenerAccu::FirePainted(const CRV_Sender& sender, CDC* dc) {
  Notify<CRV_StaticListener>(EVENT_PAINTED, m_guard, EVENT_PAINTED,
                             [&](CRV_StaticListener* l) { l->OnPainted(sender, dc); });
}

bool CRV_StaticListenerAccu::FireDrawText(const CRV_Sender& sender, CDC* dc, const char* text, RECT* rect,
                                          unsigned int format, int reserved) {
  bool drawn = false;
  Fire<CRV_StaticListener>(EventKind::AllEvent, EVENT_DRAW_TEXT, m_guard, EVENT_DRAW_TEXT,
                           [&](CRV_StaticListener* l) {
                             drawn = l->OnDrawText(sender, dc, text, rect, format, reserved);
                             return !drawn;
                           });
  return drawn;
}

void CRV_StaticListenerAccu::FireLButtonDown(const CRV_Sender& sender, UINT flags, POINT* point) {
  Notify<CRV_StaticListener>(EVENT_LBUTTON_DOWN, m_guard, EVENT_LBUTTON_DOWN,
                             [&](CRV_StaticListener* l) { l->OnLButtonDown(sender, flags, point); });
}

void CRV_StaticListenerAccu::FireLButtonUp(const CRV_Sender& sender, UINT flags, POINT* point) {
  Notify<CRV_StaticListener>(EVENT_LBUTTON_UP, m_guard, EVENT_LBUTTON_UP,
                             [&](CRV_StaticListener* l) { l->OnLButtonUp(sender, flags, point); });
}
