#include "online/tabs/COnlineImportPages.h"

#include "online/accounts/CWLBAccountManager.h"
#include "online/manager/CWLBDownloadDlg.h"

std::unique_ptr<ITabPage> COnlineImportPages::MakePage() {
  CWLBAccountManager* accounts = m_accounts ? m_accounts() : nullptr;
  if (!accounts || accounts->GetAccountCount() == 0) return nullptr;
  return std::make_unique<COnlineImportPage>(*accounts);
}

COnlineImportPage::COnlineImportPage(CWLBAccountManager& accounts) : m_accounts(accounts) {}

COnlineImportPage::~COnlineImportPage() {
  if (m_page && m_page->GetSafeHwnd()) m_page->DestroyWindow();
}

bool COnlineImportPage::Create(CWnd* host) {
  m_page = std::make_unique<CWLBDownloadDlg>(m_accounts, host);
  return m_page->Create(CWLBDownloadDlg::kTemplateId, host);
}

CWnd* COnlineImportPage::GetWindow() { return m_page.get(); }

void COnlineImportPage::Activate(CWnd* host, UINT message) {
  if (m_page) m_page->Activate(host, message);
}
