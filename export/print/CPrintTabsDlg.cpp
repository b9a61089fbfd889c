/*
 * Hosts up to three pages in one modal window and swaps them as the tab buttons are clicked.
 * OnInitDialog has CreatePages build every page hidden over the sheet control, then OnTabChanged
 * shows the chosen one and hands it the driver and setup, or the notify message for an online
 * page. A page reports back through kPageNotify, which stores its code and ends the dialog.
 * SetPageState has to come before the dialog is initialised, because the state is copied into the
 * local page when that page is made.
 */
#include "export/print/CPrintTabsDlg.h"

#include "export/print/CPhotoPrintDlg.h"
#include "export/print/IOnlinePrintPages.h"
#include "export/print/PrintCounters.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

using photo_print::PrintCounter;

namespace {

using lumira::user::ResourceTable;

}  // namespace

// firstTab counts from 1, m_chosenTab from 0, and m_shownTab from 1 with 0 for no page yet. A
// firstTab of 0 therefore makes m_chosenTab -1, and OnInitDialog selects no tab.
CPrintTabsDlg::CPrintTabsDlg(int firstTab, CPhotoPrint* driver, PRINTDLG* setup, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_firstTab(firstTab), m_chosenTab(firstTab - 1), m_driver(driver),
      m_setup(setup) {
}

// The windows go first, while the page objects behind them still exist; the unique_ptr members
// free those objects after this body.
CPrintTabsDlg::~CPrintTabsDlg() {
  for (auto& page : m_onlinePages)
    if (page && page->GetWindow() && page->GetWindow()->GetSafeHwnd()) page->GetWindow()->DestroyWindow();
}

void CPrintTabsDlg::RegisterControls() {
  RegisterControl("IDC_RD_TAB1", kTab1, nullptr, this);
  RegisterControl("IDC_RD_TAB2", kTab2, nullptr, this);
  RegisterControl("IDC_RD_TAB3", kTab3, nullptr, this);
  RegisterControl("IDC_CTRL_SHEET", kSheet, nullptr, this);
  RegisterControl("IDC_STC_BOX1", kBox, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
}

bool CPrintTabsDlg::CreatePages() {
  CWnd* sheet = GetDlgItem(kSheet);
  if (!sheet) return false;
  if (!m_localPage) {
    m_localPage = std::make_unique<CPhotoPrintDlg>(this);
    m_localPage->SetPageState(m_pageState);
    if (!m_localPage->Create(CPhotoPrintDlg::kTemplateId, this)) return false;
  }
  // The pages are children of this dialog, so the sheet's screen rectangle is converted to client
  // coordinates before they are moved onto it.
  CRect area;
  sheet->GetWindowRect(&area);
  ScreenToClient(&area);
  m_localPage->MoveWindow(&area);
  m_localPage->ShowWindow(SW_HIDE);
  if (IOnlinePrintPages* online = GetOnlinePrintPages())
    for (int tab : {IOnlinePrintPages::kPrintOrder, IOnlinePrintPages::kPhotoBook}) {
      // Tabs 2 and 3 use slots 0 and 1. The button follows the same numbering: for tab 2, kTab1 +
      // 2 - 1 is 6599, which is kTab2.
      std::unique_ptr<ITabPage>& page = m_onlinePages[tab - 2];
      if (!page) page = online->MakePage(tab, GetParent());
      if (!page) continue;
      if (!page->GetWindow() || !page->GetWindow()->GetSafeHwnd())
        if (!page->Create(this)) return false;
      page->GetWindow()->MoveWindow(&area);
      page->GetWindow()->ShowWindow(SW_HIDE);
      if (CWnd* button = GetDlgItem(kTab1 + tab - 1)) button->ShowWindow(SW_SHOW);
    }
  return true;
}

ITabPage* CPrintTabsDlg::GetOnlinePage(int tab) const {
  return tab == 2 || tab == 3 ? m_onlinePages[tab - 2].get() : nullptr;
}

BOOL CPrintTabsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (!CreatePages()) {
    // A page that cannot be created closes the whole window as cancelled, before any tab is shown.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  SetDlgItemText(kTab1, ProgramText(59883, "Print images"));
  SetWindowText(ProgramText(59886, "Print"));
  if (m_firstTab > 0) {
    CheckDlgButton(kTab1 + m_chosenTab, BST_CHECKED);
    OnTabChanged();
    Invalidate();
  }
  ++PrintCounter("SetTab_DlgCount");
  // The page's Print button keeps the focus it was given.
  return m_shownTab == 0 ? TRUE : FALSE;
}

void CPrintTabsDlg::OnTabChanged() {
  for (int tab = 0; tab < 3; ++tab)
    if (IsDlgButtonChecked(kTab1 + tab) == BST_CHECKED) m_chosenTab = tab;
  // A click on the tab already showing ends here, so its page is not attached, focused or counted
  // a second time.
  if (m_chosenTab + 1 == m_shownTab) return;
  if (m_shownTab == 1 && m_localPage) m_localPage->ShowWindow(SW_HIDE);
  if (ITabPage* shown = GetOnlinePage(m_shownTab)) shown->GetWindow()->ShowWindow(SW_HIDE);
  if (ITabPage* page = GetOnlinePage(m_chosenTab + 1)) {
    page->Activate(this, kPageNotify);
    page->GetWindow()->ShowWindow(SW_SHOW);
    page->GetWindow()->SetFocus();
    ++PrintCounter(m_chosenTab == 1 ? "SetTab_ZQV" : "SetTab_Bindora");
  } else if (m_chosenTab != 0) {
    // A tab without its page is not offered.
    return;
  }
  if (m_chosenTab == 0 && m_localPage) {
    m_localPage->Attach(m_driver, m_setup, this, kPageNotify);
    m_localPage->ShowWindow(SW_SHOW);
    // The page's own Print button takes the focus, as the page asks.
    if (CWnd* ok = m_localPage->GetDlgItem(IDOK)) ok->SetFocus();
    else m_localPage->SetFocus();
    ++PrintCounter("SetTab_Local");
  }
  m_shownTab = m_chosenTab + 1;
}

BOOL CPrintTabsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kTab1 || id == kTab2 || id == kTab3) {
    OnTabChanged();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CPrintTabsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPageNotify) {
    // Both OK and Cancel from a page end the dialog with IDOK; the caller tells them apart by
    // GetResultCode. While a page is busy the code is stored but the window stays open.
    m_resultCode = static_cast<int>(wParam);
    if (!m_busy) EndDialog(IDOK);
    return 0;
  }
  if (message == kPageBusy) {
    m_busy = wParam != 0;
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(!m_busy);
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
