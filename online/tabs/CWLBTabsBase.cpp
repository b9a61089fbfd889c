/*
 * Keeps one busy flag and one result for the dialog, which the pages set through two private
 * messages handled in WindowProc. While the flag is set, OnCommand and WindowProc swallow
 * cancelling, closing and ending, so a page must clear it before it asks to end.
 */
#include "online/tabs/CWLBTabsBase.h"

#include <algorithm>
#include <vector>

#include "export/print/CPrintTabsDlg.h"
#include "platform/user/User.h"

CWLBTabsBase::CWLBTabsBase(UINT templateId, CWnd* parent) : CTessoDlg(templateId, parent) {
  // The print window's layout: the same tabs, sheet and button.
  CPrintTabsDlg::EnsureTemplate();
}

void CWLBTabsBase::RegisterControls() {
  RegisterControl("IDC_CTRL_SHEET", kSheet, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
  RegisterControl("IDC_RD_TAB1", kTab1, nullptr, this);
  RegisterControl("IDC_RD_TAB2", kTab2, nullptr, this);
  RegisterControl("IDC_RD_TAB3", kTab3, nullptr, this);
  RegisterControl("IDC_STC_BOX1", kBox, nullptr, this);
}

// Pages are children of the dialog, so the sheet's screen rectangle is converted to client
// coordinates; on false, rect is untouched.
bool CWLBTabsBase::SheetRect(RECT& rect) {
  CWnd* sheet = GetDlgItem(kSheet);
  if (!sheet) return false;
  sheet->GetWindowRect(&rect);
  ScreenToClient(&rect);
  return true;
}

void CWLBTabsBase::LayoutTabButtons(unsigned flags) {
  const int ids[] = {kTab1, kTab2, kTab3};
  std::vector<CWnd*> shown;
  int width = 0, top = 0, height = 0;
  for (int i = 0; i < 3; ++i) {
    CWnd* tab = GetDlgItem(ids[i]);
    if (!tab) continue;
    if (!(flags & (1u << i))) {
      tab->ShowWindow(SW_HIDE);
      continue;
    }
    RECT rect;
    tab->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Top and height follow the widest shown tab, the first one on a tie.
    if (rect.right - rect.left > width) {
      width = rect.right - rect.left;
      top = rect.top;
      height = rect.bottom - rect.top;
    }
    shown.push_back(tab);
  }
  if (shown.empty()) return;
  RECT client;
  GetClientRect(&client);
  const int n = static_cast<int>(shown.size());
  // Neighbours share a pixel: three tabs of 100 take 298, so in a client width of 430 they start
  // at 66, 165 and 264.
  const int row = n * width - n + 1;
  int left = (client.right - client.left - row) / 2;
  for (CWnd* tab : shown) {
    tab->MoveWindow(left, top, width, height, TRUE);
    tab->ShowWindow(SW_SHOW);
    left += width - 1;
  }
}

BOOL CWLBTabsBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Cancel does nothing while a page's operation runs.
  if (LOWORD(wParam) == IDCANCEL && m_busy) return TRUE;
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CWLBTabsBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPageBusy) {
    m_busy = wParam != 0;
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(!m_busy);
    return 0;
  }
  if (message == kPageEnds) {
    if (m_busy) return 0;
    // DoModal returns IDOK whatever the page reported, so the caller reads the result through
    // GetResult.
    m_result = static_cast<int>(wParam);
    EndDialog(IDOK);
    return 0;
  }
  if (message == WM_CLOSE && m_busy) return 0;
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
