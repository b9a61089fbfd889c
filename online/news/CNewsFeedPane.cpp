/*
 * The pane and its factory point at each other, and each clears the other's pointer when it goes,
 * so either may be destroyed first. MakePane also cuts the former pane loose, so service changes
 * reach the newest one.
 */
#include "online/news/CNewsFeedPane.h"

CNewsFeedPane::~CNewsFeedPane() {
  if (m_factory && m_factory->m_current == this) m_factory->m_current = nullptr;
  if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->DestroyWindow();
}

CWnd* CNewsFeedPane::Create(CWnd* mainWindow) {
  if (m_dialog || !mainWindow) return m_dialog.get();
  auto dialog = std::make_unique<CTessoNewsFeedDlg>(m_env, mainWindow);
  if (!dialog->Create(CTessoNewsFeedDlg::kTemplateId, mainWindow)) return nullptr;
  // Kept only once its window exists, so a failed Create can be tried again.
  m_dialog = std::move(dialog);
  return m_dialog.get();
}

void CNewsFeedPane::RefreshCounted() {
  if (m_dialog) m_dialog->RefreshCounted();
}

void CNewsFeedPane::OnServicesChanged() {
  if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->OnServicesChanged();
}

CNewsFeedPaneFactory::~CNewsFeedPaneFactory() {
  if (m_current) m_current->m_factory = nullptr;
}

std::unique_ptr<INewsFeedPane> CNewsFeedPaneFactory::MakePane() {
  auto pane = std::make_unique<CNewsFeedPane>(m_environment ? m_environment() : CTessoNewsFeedDlg::Environment(), this);
  if (m_current) m_current->m_factory = nullptr;
  m_current = pane.get();
  return pane;
}

void CNewsFeedPaneFactory::OnServicesChanged() {
  if (m_current) m_current->OnServicesChanged();
}
