#include "skin/controls/hostbars/CRV_HostScrollBar.h"

#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CRV_HostScrollBar, CScrollBar)
ON_MESSAGE(WM_REFLECT_BASE + WM_HSCROLL, OnReflectedScroll)
ON_MESSAGE(WM_REFLECT_BASE + WM_VSCROLL, OnReflectedScroll)
END_MESSAGE_MAP()

CRV_HostScrollBar::CRV_HostScrollBar() = default;

CRV_HostScrollBar::~CRV_HostScrollBar() {
  if (GetSafeHwnd()) DestroyWindow();
}

POINT CRV_HostScrollBar::SetLineSteps(POINT steps) {
  const POINT previous = m_lineSteps;
  m_lineSteps = steps;
  return previous;
}

LRESULT CRV_HostScrollBar::OnReflectedScroll(WPARAM wParam, LPARAM) {
  if (!m_buddy || !m_buddy->GetSafeHwnd()) return 0;
  const UINT message = (GetStyle() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  // lParam 0: the host takes the request as one of its own bars'.
  m_buddy->SendMessage(message, wParam, 0);
  return 0;
}
