#include "skin/render/CRV_StaticGUIBaseListenerAccu.h"

#include "skin/render/CRV_StaticGUIBaseListener.h"

namespace {
}  // namespace

CRV_StaticGUIBaseListenerAccu::~CRV_StaticGUIBaseListenerAccu() = default;

void CRV_StaticGUIBaseListenerAccu::FirePainted(const CRV_Sender& sender, CDC* dc) {
  Notify<CRV_StaticGUIBaseListener>(EVENT_PAINTED, m_guard, EVENT_PAINTED, [&](CRV_StaticGUIBaseListener* l) { l->OnPainted(sender, dc); });
}

bool CRV_StaticGUIBaseListenerAccu::FireDrawText(const CRV_Sender& sender, CDC* dc, const char* text, RECT* rect,
                                                 unsigned int format, int reserved) {
  bool drawn = false;
  Fire<CRV_StaticGUIBaseListener>(EventKind::AllEvent, EVENT_DRAW_TEXT, m_guard, EVENT_DRAW_TEXT, [&](CRV_StaticGUIBaseListener* l) {
    drawn = l->OnDrawText(sender, dc, text, rect, format, reserved);
    return !drawn;
  });
  return drawn;
}

bool CRV_StaticGUIBaseListenerAccu::FireDrawIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect) {
  bool drawn = false;
  Fire<CRV_StaticGUIBaseListener>(EventKind::AllEvent, EVENT_DRAW_ICON, m_guard, EVENT_DRAW_ICON, [&](CRV_StaticGUIBaseListener* l) {
    drawn = l->OnDrawIcon(sender, dc, icon, rect);
    return !drawn;
  });
  return drawn;
}
