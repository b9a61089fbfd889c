#include "online/tabs/COnlinePrintPages.h"

#include "online/tabs/CBindoraPage.h"
#include "online/tabs/CZQVPage.h"

bool COnlinePrintPages::Offers(int tab) const {
  if (m_servicesOn && !m_servicesOn()) return false;
  return tab == kPrintOrder || tab == kPhotoBook;
}

std::unique_ptr<ITabPage> COnlinePrintPages::MakePage(int tab, CWnd* mainWindow) {
  if (!Offers(tab)) return nullptr;
  if (tab == kPrintOrder) return std::make_unique<COnlinePrintPage>(std::make_unique<CZQVPage>(mainWindow));
  if (tab == kPhotoBook) return std::make_unique<COnlinePrintPage>(std::make_unique<CBindoraPage>(mainWindow));
  return nullptr;
}

COnlinePrintPage::COnlinePrintPage(std::unique_ptr<COnlineServicePage> page) : m_page(std::move(page)) {}

COnlinePrintPage::~COnlinePrintPage() {
  if (m_page && m_page->GetSafeHwnd()) m_page->DestroyWindow();
}

bool COnlinePrintPage::Create(CWnd* host) { return m_page && m_page->Create(m_page->GetDialogId(), host); }

CWnd* COnlinePrintPage::GetWindow() { return m_page.get(); }

void COnlinePrintPage::Activate(CWnd* host, UINT message) {
  if (m_page) m_page->Activate(host, message);
}
