/*
 * Runs the shared part of a tabbed dialog: it takes the pages' busy and done messages, and places
 * the tab row. The busy flag guards the ways out handled here, so Cancel, WM_CLOSE and kPageDone
 * have no effect while it is set.
 */
#include "ui/dialogs/CWLBTabsBase.h"

#include <algorithm>

#include "platform/user/User.h"

CWLBTabsBase::CWLBTabsBase(UINT templateId, CWnd* parent) : CTessoDlg(templateId, parent) {}

void CWLBTabsBase::RegisterControls() {
  // The fourth tab is not registered here; code that looks for it copes with its absence.
  RegisterControl("IDC_RD_TAB1", kTab1, nullptr, this);
  RegisterControl("IDC_RD_TAB2", kTab2, nullptr, this);
  RegisterControl("IDC_RD_TAB3", kTab3, nullptr, this);
  RegisterControl("IDC_CTRL_SHEET", kSheet, nullptr, this);
  RegisterControl("IDC_STC_BOX1", kBox, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
}

LRESULT CWLBTabsBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPageBusy) {
    m_busy = wParam != 0;
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(!m_busy);
    return 0;
  }
  if (message == kPageDone) {
    // A page must clear the busy state before it reports done, or the report is dropped.
    if (m_busy) return 0;
    m_result = static_cast<int>(wParam);
    EndDialog(IDOK);
    return 0;
  }
  if (message == WM_CLOSE && m_busy) return 0;
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

void CWLBTabsBase::OnCancel() {
  if (!m_busy) CTessoDlg::OnCancel();
}

bool CWLBTabsBase::GetSheetRect(RECT& area) {
  CWnd* sheet = GetDlgItem(kSheet);
  if (!sheet) return false;
  sheet->GetWindowRect(&area);
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
  return true;
}

// The first pass hides unwanted tabs and measures the others, the second places them; missing tabs
// are skipped in both.
void CWLBTabsBase::LayoutTabButtons(int flags) {
  const int tabs[] = {kTab1, kTab2, kTab3, kTab4};
  int width = 0, top = 0, height = 0, shown = 0;
  for (int i = 0; i < 4; ++i) {
    CWnd* tab = GetDlgItem(tabs[i]);
    if (!tab) continue;
    if (!(flags & (1 << i))) {
      tab->ShowWindow(SW_HIDE);
      continue;
    }
    RECT place{};
    tab->GetWindowRect(&place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    width = std::max<int>(width, place.right - place.left);
    // Top and height come from the tallest shown tab, so the row shares one line.
    if (shown == 0 || place.bottom - place.top > height) {
      top = place.top;
      height = place.bottom - place.top;
    }
    ++shown;
  }
  if (shown == 0) return;
  RECT client{};
  GetClientRect(&client);
  // Neighbours overlap by one pixel: three tabs of 80 take 3 * 80 - 3 + 1 = 238, so in a client
  // width of 400 they start at 81, 160 and 239.
  int left = (client.right - client.left - (shown * width - shown + 1)) / 2;
  for (int i = 0; i < 4; ++i) {
    if (!(flags & (1 << i))) continue;
    if (CWnd* tab = GetDlgItem(tabs[i])) {
      tab->MoveWindow(left, top, width, height, TRUE);
      tab->ShowWindow(SW_SHOW);
      left += width - 1;
    }
  }
}
