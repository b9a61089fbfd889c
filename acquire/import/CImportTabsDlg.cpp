/*
 * Creates the pages of the import window hidden and then shows one at a time, the one whose tab
 * button is checked. The start page takes the same way as a later click: OnInitDialog checks a
 * button and calls OnTab, which OnCommand calls for the tab buttons afterwards. A page is
 * activated when it first shows, and is given kPageDone and this window at that point.
 * m_currentPage holds the page on view and stays 0 until one has been shown.
 */
#include "acquire/import/CImportTabsDlg.h"

#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/IImportOnlinePages.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "mediadb/scan/CDBScanDlg.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

using lumira::user::ResourceTable;
using T = CImportTabsDlg;

// The import window's usage counters.
constexpr unsigned kImportCategory = 12;

// Bit n - 1 stands for page n of the enum: devices 1, online 2, folder 4. With an online page
// LayoutTabButtons gets 5 | 2 = 7, without one 5.
constexpr int kDeviceAndFolderTabs = 1 | 4;
constexpr int kOnlineTab = 2;

}  // namespace

CImportTabsDlg::CImportTabsDlg(int startPage, const std::string& source, CWnd* parent)
    : CWLBTabsBase(kTemplateId, parent),
      m_startPage(startPage),
      m_devicePage(std::make_unique<CCameraImportDlg>(source, this)),
      m_folderPage(std::make_unique<CDBScanDlg>(this)) {
  // Only a default: SetFolderTexts can replace it until the folder page first shows, because Init
  // reads the texts just then.
  if (IDialogApplication* application = GetDialogApplication())
    m_folderTexts[0] = application->GetProductName().GetString();
  SetHelpName("Import_Tabs");
}

CImportTabsDlg::~CImportTabsDlg() {
  // The windows are destroyed while their page objects still live; the unique_ptr members free
  // those after this body. A page without a window, as after an early end of OnInitDialog, is
  // passed over.
  if (m_onlinePage && m_onlinePage->GetWindow() && m_onlinePage->GetWindow()->GetSafeHwnd())
    m_onlinePage->GetWindow()->DestroyWindow();
  if (m_folderPage && m_folderPage->GetSafeHwnd()) m_folderPage->DestroyWindow();
}

BOOL CImportTabsDlg::OnInitDialog() {
  CWLBTabsBase::OnInitDialog();
  ++NamedUsageCounter(kImportCategory, "SetTab_DlgCount");
  RECT area{};
  // A page that cannot be created ends the whole window as cancelled. These exits come before the
  // call of OnTab below, so no page has been shown and m_currentPage is still 0.
  if (!GetSheetRect(area) || !m_devicePage->Create(CCameraImportDlg::kTemplateId, this)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_devicePage->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
  m_devicePage->ShowWindow(SW_HIDE);
  if (IImportOnlinePages* online = GetImportOnlinePages()) m_onlinePage = online->MakePage();
  if (m_onlinePage) {
    if (!m_onlinePage->Create(this) || !m_onlinePage->GetWindow()) {
      EndDialog(IDCANCEL);
      return TRUE;
    }
    m_onlinePage->GetWindow()->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
    m_onlinePage->GetWindow()->ShowWindow(SW_HIDE);
    if (CWnd* tab = GetDlgItem(kTab2)) tab->EnableWindow(TRUE);
  }
  if (!m_folderPage->Create(CDBScanDlg::kTemplateId, this)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_folderPage->MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
  m_folderPage->ShowWindow(SW_HIDE);
  SetDlgItemText(kTab1, ProgramText(59879, "External devices"));
  SetDlgItemText(kTab2, ProgramText(59880, "Online content"));
  SetDlgItemText(kTab3, ProgramText(59881, "Folder"));
  SetWindowText(ProgramText(59882, "Import"));
  LayoutTabButtons(kDeviceAndFolderTabs | (m_onlinePage ? kOnlineTab : 0));
  // A start on the online content without its page shows the devices.
  CheckDlgButton(m_startPage == kFolder                  ? kTab3
                 : m_startPage == kOnline && m_onlinePage ? kTab2
                                                          : kTab1,
                 BST_CHECKED);
  // Shows the start page, since m_currentPage is 0 and equals no page. FALSE tells Windows that
  // the focus is already set; TRUE would move it to the dialog's default control.
  OnTab();
  return FALSE;
}

void CImportTabsDlg::OnTab() {
  int page = kDevices;
  if (IsDlgButtonChecked(kTab2) == BST_CHECKED) page = kOnline;
  if (IsDlgButtonChecked(kTab3) == BST_CHECKED) page = kFolder;
  // A click on the tab already on view ends here, before it is counted.
  if (page == m_currentPage) return;
  // The online tab counts even when it has no page.
  ++NamedUsageCounter(kImportCategory, page == kDevices  ? "SetTab_Device"
                                       : page == kOnline ? "SetTab_WLB"
                                                         : "SetTab_DB");
  // The former page stays on view and m_currentPage keeps its value, so a click back on that
  // page's tab changes nothing.
  if (page == kOnline && !m_onlinePage) return;
  // kOnline becomes current only past the check above, so m_onlinePage is set in that branch.
  // Before the first page there is nothing to hide.
  CWnd* shown = m_currentPage == kDevices  ? m_devicePage.get()
                : m_currentPage == kOnline ? m_onlinePage->GetWindow()
                : m_currentPage == kFolder ? m_folderPage.get()
                                           : nullptr;
  if (shown) shown->ShowWindow(SW_HIDE);
  CWnd* window = nullptr;
  if (page == kDevices) {
    // A page that is never opened is never activated, and the flag keeps a return to the tab from
    // starting it over.
    if (!m_devicePageActivated) m_devicePage->Activate(m_hWnd, kPageDone);
    m_devicePageActivated = true;
    window = m_devicePage.get();
  } else if (page == kFolder) {
    if (!m_folderPageActivated)
      m_folderPage->Init(m_folderTexts[0].c_str(), m_folderTexts[1].c_str(), m_hWnd, kPageDone);
    m_folderPageActivated = true;
    window = m_folderPage.get();
  } else {
    if (!m_onlinePageActivated) m_onlinePage->Activate(this, kPageDone);
    m_onlinePageActivated = true;
    window = m_onlinePage->GetWindow();
  }
  window->ShowWindow(SW_SHOW);
  window->SetFocus();
  // Set last, because the choice of the window to hide needs the former page.
  m_currentPage = page;
}

BOOL CImportTabsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kTab1 || id == kTab2 || id == kTab3) {
    OnTab();
    return TRUE;
  }
  return CWLBTabsBase::OnCommand(wParam, lParam);
}
