#include "skin/render/CRV_UniButtonGUIBaseListenerAccu.h"

#include "skin/render/CRV_UniButtonGUIBaseListener.h"

namespace {
using L = CRV_UniButtonGUIBaseListener;
}  // namespace

CRV_UniButtonGUIBaseListenerAccu::~CRV_UniButtonGUIBaseListenerAccu() = default;

void CRV_UniButtonGUIBaseListenerAccu::FirePaintBackground(const CRV_Sender& sender, CDC* dc) {
  Notify<L>(EVENT_PAINT_BACKGROUND, m_guard, EVENT_PAINT_BACKGROUND, [&](L* l) { l->OnPaintBackground(sender, dc); });
}

void CRV_UniButtonGUIBaseListenerAccu::FirePaintText(const CRV_Sender& sender, CDC* dc, RECT* client) {
  Notify<L>(EVENT_PAINT_TEXT, m_guard, EVENT_PAINT_TEXT, [&](L* l) { l->OnPaintText(sender, dc, client); });
}

void CRV_UniButtonGUIBaseListenerAccu::FirePaintIcon(const CRV_Sender& sender, CDC* dc, HICON icon, RECT* rect) {
  Notify<L>(EVENT_PAINT_ICON, m_guard, EVENT_PAINT_ICON, [&](L* l) { l->OnPaintIcon(sender, dc, icon, rect); });
}
