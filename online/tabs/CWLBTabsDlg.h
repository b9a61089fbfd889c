#pragma once
// The online album dialog: "Send" (the selection to the online album),
// "Order prints" and "Photo book" behind tab buttons, each page made hidden
// in the sheet and activated the first time its tab is chosen. The album
// manager is not a page of its own here: its tab stays hidden, and the
// manager opens from the Online menu.

#include <memory>

#include "ui/dialogs/CWLBTabsBase.h"

class COnlineServicePage;

class CWLBTabsDlg : public CWLBTabsBase {
 public:
  // Start pages; another value leaves every tab unchosen.
  enum Page { kNoPage = 0, kSendPage = 1, kManagePage = 2, kPrintsPage = 3, kBookPage = 4 };

  // The print window's layout: the same tabs, sheet and button.
  static constexpr UINT kTemplateId = 32616;

  CWLBTabsDlg(int startPage, CWnd* mainWindow, CWnd* parent);
  ~CWLBTabsDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\WLBTabs.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Shows the page of the chosen tab.
  void OnTab();
  int GetCurrentPage() const { return m_current; }
  COnlineServicePage* GetPage(int page) const;

 private:
  bool CreatePages();

  int m_startPage;
  int m_current = kNoPage;
  CWnd* m_mainWindow;
  std::unique_ptr<COnlineServicePage> m_send;
  std::unique_ptr<COnlineServicePage> m_prints;
  std::unique_ptr<COnlineServicePage> m_book;
};
