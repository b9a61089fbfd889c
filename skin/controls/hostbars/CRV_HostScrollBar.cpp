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

bool CRV_HostScrollBar::Setup(CWnd* parent, UINT id, const tagsRVHostBarSetup* setup) {
  if (!parent || !setup) return false;
  const DWORD o = setup->options;
  if ((o & RVSB_OPT_SUBCLASS) && !SubclassDlgItem(id, parent)) return false;
  if ((o & RVSB_OPT_CREATE) && !Create(setup->style, setup->rect, parent, id)) return false;
  if (o & RVSB_OPT_MOVEWINDOW)
    SetWindowPos(nullptr, setup->rect.left, setup->rect.top, setup->rect.right - setup->rect.left,
                 setup->rect.bottom - setup->rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (o & RVSB_OPT_INIT) SetBarFlags(setup->barFlags);
  return true;
}

BOOL CRV_HostScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
  if (!info) return FALSE;
  if (info->fMask & SIF_RANGE) {
    m_given.nMin = info->nMin;
    m_given.nMax = info->nMax;
  }
  if (info->fMask & SIF_PAGE) m_given.nPage = info->nPage;
  if (info->fMask & SIF_POS) m_given.nPos = info->nPos;
  m_given.fMask |= info->fMask & (SIF_RANGE | SIF_PAGE | SIF_POS);
  return CScrollBar::SetScrollInfo(info, redraw);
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
