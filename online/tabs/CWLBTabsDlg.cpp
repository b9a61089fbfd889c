#include "online/tabs/CWLBTabsDlg.h"

#include "export/print/CPrintTabsDlg.h"
#include "foundation/text/ProgramText.h"
#include "online/tabs/CBindoraPage.h"
#include "online/tabs/CWLBUploadPage.h"
#include "online/tabs/CZQVPage.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

CWLBTabsDlg::CWLBTabsDlg(int startPage, CWnd* mainWindow, CWnd* parent)
    : CWLBTabsBase(kTemplateId, parent), m_startPage(startPage), m_mainWindow(mainWindow) {
  CPrintTabsDlg::EnsureTemplate();
  SetHelpName("WLB_Tabs");
}

CWLBTabsDlg::~CWLBTabsDlg() {
  for (auto* page : {m_send.get(), m_prints.get(), m_book.get()})
    if (page && page->GetSafeHwnd()) page->DestroyWindow();
}

COnlineServicePage* CWLBTabsDlg::GetPage(int page) const {
  switch (page) {
    case kSendPage: return m_send.get();
    case kPrintsPage: return m_prints.get();
    case kBookPage: return m_book.get();
    default: return nullptr;
  }
}

bool CWLBTabsDlg::CreatePages() {
  RECT sheet;
  if (!GetSheetRect(sheet)) return false;
  m_send = std::make_unique<CWLBUploadPage>(m_mainWindow);
  m_prints = std::make_unique<CZQVPage>(m_mainWindow);
  m_book = std::make_unique<CBindoraPage>(m_mainWindow);
  for (int page : {kSendPage, kPrintsPage, kBookPage}) {
    COnlineServicePage* made = GetPage(page);
    if (!made->Create(made->GetDialogId(), this)) return false;
    made->MoveWindow(&sheet);
    made->ShowWindow(SW_HIDE);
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
  SetWindowText(ProgramText(59887, "Online Album"));
  LayoutTabButtons(kShowTab1 | kShowTab2 | kShowTab3);
  const int tab = m_startPage == kSendPage ? kTab1 : m_startPage == kPrintsPage ? kTab2 : m_startPage == kBookPage ? kTab3 : 0;
  if (tab) {
    CheckRadioButton(kTab1, kTab3, tab);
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
  if (chosen == kNoPage || chosen == m_current) return;
  if (COnlineServicePage* shown = GetPage(m_current)) shown->ShowWindow(SW_HIDE);
  COnlineServicePage* page = GetPage(chosen);
  if (!page) return;
  page->Activate(this, kPageDone);
  page->ShowWindow(SW_SHOW);
  page->SetFocus();
  m_current = chosen;
}

BOOL CWLBTabsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kTab1 || id == kTab2 || id == kTab3) {
    OnTab();
    return TRUE;
  }
  return CWLBTabsBase::OnCommand(wParam, lParam);
}
