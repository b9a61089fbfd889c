/*
 * Makes the pages as hidden children over the sheet and shows one at a time. OnInitDialog builds
 * them, labels and lays out the tabs, then checks the start tab and calls OnTab; later clicks
 * reach the same OnTab through OnCommand. m_current holds the page on show, and m_manageShown,
 * fixed at construction, decides whether the manager exists.
 */
#include "online/tabs/CWLBTabsDlg.h"

#include "foundation/text/ProgramText.h"
#include "online/accounts/CWLBAccountManager.h"
#include "online/manager/CWLBDownloadDlg.h"
#include "online/tabs/CBindoraPage.h"
#include "online/tabs/CWLBUploadPage.h"
#include "online/tabs/CZQVPage.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

// The accounts are counted once, here, so the manager's tab neither appears nors goes while the
// dialog is open. The pointer is kept, so the manager must outlive the dialog.
CWLBTabsDlg::CWLBTabsDlg(int startPage, CWnd* mainWindow, CWnd* parent, CWLBAccountManager* accounts)
    : CWLBTabsBase(kTemplateId, parent),
      m_startPage(startPage),
      m_mainWindow(mainWindow),
      m_accounts(accounts),
      m_manageShown(accounts && accounts->GetAccountCount() > 0) {
  SetHelpName("WLB_Tabs");
}

CWLBTabsDlg::~CWLBTabsDlg() {
  // Windows go while their page objects still exist; pages never made, or without a window, are
  // passed over.
  for (int page : {kSendPage, kPrintsPage, kBookPage, kManagePage})
    if (CWnd* window = PageWindow(page); window && window->GetSafeHwnd()) window->DestroyWindow();
}

void CWLBTabsDlg::RegisterControls() {
  CWLBTabsBase::RegisterControls();
  RegisterControl("IDC_RD_TAB4", kManageTab, nullptr, this);
}

COnlineServicePage* CWLBTabsDlg::GetPage(int page) const {
  switch (page) {
    case kSendPage: return m_send.get();
    case kPrintsPage: return m_prints.get();
    case kBookPage: return m_book.get();
    default: return nullptr;
  }
}

// The manager is held by its own type, so GetPage returns null for it; code that needs just a
// window comes through here.
CWnd* CWLBTabsDlg::PageWindow(int page) const {
  if (page == kManagePage) return m_manager.get();
  return GetPage(page);
}

bool CWLBTabsDlg::CreatePages() {
  RECT sheet;
  if (!GetSheetRect(sheet)) return false;
  m_send = std::make_unique<CWLBUploadPage>(m_mainWindow);
  m_prints = std::make_unique<CZQVPage>(m_mainWindow);
  m_book = std::make_unique<CBindoraPage>(m_mainWindow);
  for (int page : {kSendPage, kPrintsPage, kBookPage}) {
    COnlineServicePage* made = GetPage(page);
    // A failure midway leaves the pages made so far to the destructor.
    if (!made->Create(made->GetDialogId(), this)) return false;
  }
  if (m_manageShown) {
    // m_manageShown implies a non-null m_accounts.
    m_manager = std::make_unique<CWLBDownloadDlg>(*m_accounts, this);
    if (!m_manager->Create(CWLBDownloadDlg::kTemplateId, this)) return false;
  }
  for (int page : {kSendPage, kPrintsPage, kBookPage, kManagePage})
    if (CWnd* window = PageWindow(page)) {
      window->MoveWindow(&sheet);
      window->ShowWindow(SW_HIDE);
    }
  return true;
}

BOOL CWLBTabsDlg::OnInitDialog() {
  CWLBTabsBase::OnInitDialog();
  if (!CreatePages()) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  SetDlgItemText(kTab1, ProgramText(59853, "Send"));
  SetDlgItemText(kTab2, "Order prints");
  SetDlgItemText(kTab3, "Photo book");
  SetDlgItemText(kManageTab, ProgramText(59854, "Manage"));
  SetWindowText(ProgramText(59887, "Online Album"));
  LayoutTabButtons(kShowTab1 | kShowTab2 | kShowTab3 | (m_manageShown ? kShowTab4 : 0));
  int tab = 0;
  // Page numbers do not follow tab order: kManagePage is 2 but has the last tab. Asking for the
  // manager when it is not offered leaves the sheet empty.
  switch (m_startPage) {
    case kSendPage: tab = kTab1; break;
    case kPrintsPage: tab = kTab2; break;
    case kBookPage: tab = kTab3; break;
    case kManagePage: tab = m_manageShown ? kManageTab : 0; break;
    default: break;
  }
  if (tab) {
    CheckRadioButton(kTab1, kManageTab, tab);
    // Checking a button by code sends no click, so the page is brought up directly.
    OnTab();
    Invalidate();
  }
  return TRUE;
}

void CWLBTabsDlg::OnTab() {
  int chosen = kNoPage;
  if (IsDlgButtonChecked(kTab1) == BST_CHECKED) chosen = kSendPage;
  if (IsDlgButtonChecked(kTab2) == BST_CHECKED) chosen = kPrintsPage;
  if (IsDlgButtonChecked(kTab3) == BST_CHECKED) chosen = kBookPage;
  if (m_manageShown && IsDlgButtonChecked(kManageTab) == BST_CHECKED) chosen = kManagePage;
  // Choosing the current tab again stops here; a real change calls Activate each time, also on
  // return to an earlier page.
  if (chosen == kNoPage || chosen == m_current) return;
  CWnd* window = PageWindow(chosen);
  if (!window) return;
  if (CWnd* shown = PageWindow(m_current)) shown->ShowWindow(SW_HIDE);
  if (chosen == kManagePage) m_manager->Activate(this, kPageDone);
  else GetPage(chosen)->Activate(this, kPageDone);
  window->ShowWindow(SW_SHOW);
  window->SetFocus();
  m_current = chosen;
}

BOOL CWLBTabsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kTab1 || id == kTab2 || id == kTab3 || id == kManageTab) {
    OnTab();
    return TRUE;
  }
  return CWLBTabsBase::OnCommand(wParam, lParam);
}

void ShowWLBOverview(CWLBAccountManager& accounts, CWnd* parent) {
  // A failed sign-in opens nothing.
  if (!accounts.IsSignedIn() && !accounts.SignIn(-1, parent)) return;
  CWLBTabsDlg tabs(CWLBTabsDlg::kManagePage, parent, parent, &accounts);
  tabs.DoModal();
}
