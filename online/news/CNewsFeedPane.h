#pragma once
// The main window's news pane: the news host dialog made as the window's
// child, with the environment its factory gives at that moment. The
// factory knows the pane it made last, to tell it when the online services
// are turned on or off.

#include <functional>
#include <memory>

#include "mainwnd/window/INewsFeedPane.h"
#include "online/news/CTessoNewsFeedDlg.h"

class CNewsFeedPaneFactory;

class CNewsFeedPane : public INewsFeedPane {
 public:
  CNewsFeedPane(CTessoNewsFeedDlg::Environment environment, CNewsFeedPaneFactory* factory)
      : m_env(std::move(environment)), m_factory(factory) {}
  ~CNewsFeedPane() override;
  CWnd* Create(CWnd* mainWindow) override;
  void RefreshCounted() override;
  void OnServicesChanged();
  bool RefreshNow() { return m_dialog && m_dialog->RefreshNow(); }
  CTessoNewsFeedDlg* GetDialog() const { return m_dialog.get(); }

 private:
  friend class CNewsFeedPaneFactory;
  CTessoNewsFeedDlg::Environment m_env;
  CNewsFeedPaneFactory* m_factory;
  std::unique_ptr<CTessoNewsFeedDlg> m_dialog;
};

class CNewsFeedPaneFactory : public INewsFeedPaneFactory {
 public:
  explicit CNewsFeedPaneFactory(std::function<CTessoNewsFeedDlg::Environment()> environment)
      : m_environment(std::move(environment)) {}
  ~CNewsFeedPaneFactory() override;
  std::unique_ptr<INewsFeedPane> MakePane() override;
  void OnServicesChanged();
  // The pane made last fetches now; false without one whose feed runs.
  bool RefreshNow() { return m_current && m_current->RefreshNow(); }

 private:
  friend class CNewsFeedPane;
  std::function<CTessoNewsFeedDlg::Environment()> m_environment;
  CNewsFeedPane* m_current = nullptr;
};
