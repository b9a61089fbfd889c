#pragma once
// The main window as the progress windows know it: while it lives, workers
// post their progress commands to it and feedback windows centre over it;
// it counts as started once its start-up ran to the end.
#include <atomic>

#include "ui/progress/IMainWindowPresence.h"

class CKestruneDlg;

class CMainWindowPresence : public IMainWindowPresence {
 public:
  explicit CMainWindowPresence(CKestruneDlg& window) : m_window(window) {}
  ~CMainWindowPresence() override;

  void Register();
  void Unregister();
  void SetInitialized(bool on) { m_initialized = on; }

  CWnd* GetMainWindow() override;
  bool IsMainWindowInitialized() override { return m_initialized.load(); }

 private:
  CKestruneDlg& m_window;
  std::atomic<bool> m_registered{false};
  std::atomic<bool> m_initialized{false};
};
