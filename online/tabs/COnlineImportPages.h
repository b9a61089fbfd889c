#pragma once
// The album manager as the import window's "Online content" page, offered
// while the online services are on and an account exists.

#include <functional>
#include <memory>

#include "acquire/import/IImportOnlinePages.h"

class CWLBAccountManager;
class CWLBDownloadDlg;

class COnlineImportPages : public IImportOnlinePages {
 public:
  // `accounts`: the online accounts while the services are on, else null.
  explicit COnlineImportPages(std::function<CWLBAccountManager*()> accounts) : m_accounts(std::move(accounts)) {}
  std::unique_ptr<ITabPage> MakePage() override;

 private:
  std::function<CWLBAccountManager*()> m_accounts;
};

class COnlineImportPage : public ITabPage {
 public:
  explicit COnlineImportPage(CWLBAccountManager& accounts);
  ~COnlineImportPage() override;
  bool Create(CWnd* host) override;
  CWnd* GetWindow() override;
  void Activate(CWnd* host, UINT message) override;

 private:
  CWLBAccountManager& m_accounts;
  std::unique_ptr<CWLBDownloadDlg> m_page;
};
