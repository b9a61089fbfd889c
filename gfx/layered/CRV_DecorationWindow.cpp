/*
 * Shows its colour by filling the client area whenever the background is erased; SetColor
 * invalidates with erasing on, so a new colour goes through the same handler.
 */
#include "gfx/layered/CRV_DecorationWindow.h"

#include "platform/mfc/CDC.h"

BEGIN_MESSAGE_MAP(CRV_DecorationWindow, CRV_ConstantAlphaWindow)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRV_DecorationWindow::CRV_DecorationWindow(CWnd* owner)
    : CRV_ConstantAlphaWindow(owner), Color(&m_self, &CRV_DecorationWindow::GetColor, &CRV_DecorationWindow::SetColor) {
  if (IsLayeredSupported()) ModifyStyleEx(0, WS_EX_TRANSPARENT);
  m_self = this;
}

CRV_DecorationWindow::~CRV_DecorationWindow() { m_self = nullptr; }

void CRV_DecorationWindow::SetColor(RGBAColor<short> colour) {
  m_colour = colour;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

RGBAColor<short> CRV_DecorationWindow::GetColor() const { return m_colour; }

BOOL CRV_DecorationWindow::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  // Only the low eight bits of each component count, and the fourth component is not painted.
  dc->FillSolidRect(&client, RGB(m_colour.red & 0xFF, m_colour.green & 0xFF, m_colour.blue & 0xFF));
  return TRUE;
}
