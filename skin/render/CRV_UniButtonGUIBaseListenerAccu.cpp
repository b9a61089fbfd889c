#include "skin/render/CRV_UniButtonGUIBaseListenerAccu.h"

#include "skin/render/CRV_UniButtonGUIBaseListener.h"

namespace {
}  // namespace

CRV_UniButtonGUIBaseListenerAccu::~CRV_UniButtonGUIBaseListenerAccu() = default;

void CRV_UniButtonGUIBaseListenerAccu::FirePaintBackground(const CRV_Sender& sender, CDC* dc) {
  Notify<CRV_UniButtonGUIBaseListener>(EVENT_PAINT_BACKGROUND, m_guard, EVENT_PAINT_BACKGROUND, [&](CRV_UniButtonGUIBaseListener* l) { l->OnPaintBackground(sender, dc); });
}

void CRV_UniButtonGUIBaseListenerAccu::FirePaintText(const CRV_Sender& sender, CDC* dc, RECT* client) {
  Notify<CRV_UniButtonGUIBaseListener>(EVENT_PAINT_TEXT, m_guard, EVENT_PAINT_TEXT, [&](CRV_UniButtonGUIBaseListener* l) { l->OnPaintText(sender, dc, client); });
}

void CRV_UniButtonGUIBaseListenerAccu::FirePaintIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect) {
  Notify<CRV_UniButtonGUIBaseListener>(EVENT_PAINT_ICON, m_guard, EVENT_PAINT_ICON, [&](CRV_UniButtonGUIBaseListener* l) { l->OnPaintIcon(sender, dc, icon, rect); });
}
