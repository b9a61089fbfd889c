#pragma once
// The online album dialog: "Send" (the selection to the online album),
// "Order prints", "Photo book" and "Manage" (the album manager) behind tab
// buttons, each page made hidden in the sheet and activated the first time
// its tab is chosen. The manager's tab is offered only with an account
// manager that holds an account; without one it stays hidden.

#include <memory>

#include "ui/dialogs/CWLBTabsBase.h"

class COnlineServicePage;
class CWLBAccountManager;
class CWLBDownloadDlg;

class CWLBTabsDlg : public CWLBTabsBase {
 public:
  // Start pages; another value leaves every tab unchosen.
  enum Page { kNoPage = 0, kSendPage = 1, kManagePage = 2, kPrintsPage = 3, kBookPage = 4 };

  // The print window's layout: the same tabs, sheet and button.
  static constexpr UINT kTemplateId = 32616;
  static constexpr int kManageTab = kTab4;

  // `accounts`: the online accounts, for the manager's page; null: no
  // manager.
  CWLBTabsDlg(int startPage, CWnd* mainWindow, CWnd* parent, CWLBAccountManager* accounts = nullptr);
  ~CWLBTabsDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\WLBTabs.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  // No OK: Return in a page does not end the dialog; the pages end it.
  void OnOK() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Shows the page of the chosen tab.
  void OnTab();
  int GetCurrentPage() const { return m_current; }
  COnlineServicePage* GetPage(int page) const;
  // Null while the manager is not offered.
  CWLBDownloadDlg* GetManagerPage() const { return m_manager.get(); }
  bool IsManageShown() const { return m_manageShown; }

 private:
  bool CreatePages();
  CWnd* PageWindow(int page) const;

  int m_startPage;
  int m_current = kNoPage;
  CWnd* m_mainWindow;
  CWLBAccountManager* m_accounts;
  bool m_manageShown;
  std::unique_ptr<COnlineServicePage> m_send;
  std::unique_ptr<COnlineServicePage> m_prints;
  std::unique_ptr<COnlineServicePage> m_book;
  std::unique_ptr<CWLBDownloadDlg> m_manager;
};

// Online > "Manage online albums": signs in when needed and opens the
// online album dialog over `parent` on the manager's page.
void ShowWLBOverview(CWLBAccountManager& accounts, CWnd* parent);
