#include "skin/controls/hostbars/CRV_HostScrollBar.h"

#include "platform/user/User.h"

BEGIN_MESSAGE_MAP(CRV_HostScrollBar, CRV_ScrollBar)
ON_MESSAGE(WM_REFLECT_BASE + WM_HSCROLL, OnReflectedScroll)
ON_MESSAGE(WM_REFLECT_BASE + WM_VSCROLL, OnReflectedScroll)
END_MESSAGE_MAP()

CRV_HostScrollBar::CRV_HostScrollBar() = default;

CRV_HostScrollBar::~CRV_HostScrollBar() = default;

BOOL CRV_HostScrollBar::SetScrollInfo(SCROLLINFO* info, BOOL redraw) {
  if (!info) return FALSE;
  if (info->fMask & SIF_RANGE) {
    m_given.nMin = info->nMin;
    m_given.nMax = info->nMax;
  }
  if (info->fMask & SIF_PAGE) m_given.nPage = info->nPage;
  if (info->fMask & SIF_POS) m_given.nPos = info->nPos;
  m_given.fMask |= info->fMask & (SIF_RANGE | SIF_PAGE | SIF_POS);
  return CRV_ScrollBar::SetScrollInfo(info, redraw);
}

LRESULT CRV_HostScrollBar::OnReflectedScroll(WPARAM wParam, LPARAM) {
  if (!m_buddy || !m_buddy->GetSafeHwnd()) return 0;
  // lParam 0: the host takes the request as one of its own bars'.
  m_buddy->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, wParam, 0);
  return 0;
}
