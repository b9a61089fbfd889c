#include "online/tabs/COnlineServicePage.h"

#include "app/links/CStaticUrl.h"
#include "platform/user/User.h"

COnlineServicePage::COnlineServicePage(UINT templateId, CWnd* mainWindow, LinkKey first, int secondId,
                                       LinkKey second)
    : CTessoDlg(templateId, nullptr),
      m_mainWindow(mainWindow),
      m_firstKey(first),
      m_secondId(secondId),
      m_secondKey(second),
      m_first(std::make_unique<CStaticUrl>()),
      m_second(std::make_unique<CStaticUrl>()) {}

COnlineServicePage::~COnlineServicePage() = default;

BOOL COnlineServicePage::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Hidden until the page is activated and the file configures them.
  for (int id : {kLink1, m_secondId})
    if (CWnd* link = GetDlgItem(id)) link->ShowWindow(SW_HIDE);
  return TRUE;
}

void COnlineServicePage::ConfigureLink(CStaticUrl& link, int id, LinkKey key) {
  CWnd* item = GetDlgItem(id);
  if (!item) return;
  if (!link.GetSafeHwnd()) link.SubclassDlgItem(static_cast<UINT>(id), this);
  const bool configured = link.Configure("TessoURLCtrl.ini", key.section, key.key) && !link.GetTarget().empty();
  item->ShowWindow(configured ? SW_SHOW : SW_HIDE);
}

void COnlineServicePage::Activate(CWnd* host, UINT message) {
  if (m_activated) return;
  m_host = host;
  m_message = message;
  m_activated = true;
  ConfigureLink(*m_first, kLink1, m_firstKey);
  ConfigureLink(*m_second, m_secondId, m_secondKey);
}

bool COnlineServicePage::IsLinkShown(int id) {
  CWnd* item = GetDlgItem(id);
  return item && (item->GetStyle() & WS_VISIBLE);
}

void COnlineServicePage::CloseHost() {
  if (m_host && m_host->GetSafeHwnd()) m_host->SendMessage(m_message, kClosed, 0);
}

void COnlineServicePage::PostMainCommand(UINT command) {
  if (m_mainWindow && m_mainWindow->GetSafeHwnd()) m_mainWindow->PostMessage(WM_COMMAND, command, 0);
}

BOOL COnlineServicePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == IDCANCEL) {
    if (m_activated) CloseHost();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && OnPageButton(id)) return TRUE;
  return CTessoDlg::OnCommand(wParam, lParam);
}
