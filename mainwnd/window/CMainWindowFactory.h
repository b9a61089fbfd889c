#pragma once
// Makes the photo-manager window for the application's mode loop (modes 2
// and 7) and answers the window's questions of the application object. The
// program's entry registers it with the application object; its end deletes
// the main controller, which outlives every window of the run.

#include <string>

#include "app/core/IMainWindowFactory.h"
#include "mainwnd/window/CDelayedStartServices.h"
#include "app/mode/IMainWindowHost.h"

class CKestruneApp;

class CMainWindowFactory : public IMainWindowFactory, public IMainWindowHost {
 public:
  explicit CMainWindowFactory(CKestruneApp& application);
  ~CMainWindowFactory() override;
  CMainWindowFactory(const CMainWindowFactory&) = delete;
  CMainWindowFactory& operator=(const CMainWindowFactory&) = delete;

  std::unique_ptr<IMainWindow> CreateMainWindow(int mode) override;

  void SetSplashText(const char* text) override;
  void CloseSplash() override;
  CString GetCaption() override;
  void SetNextMode(int mode) override;
  int GetCurrentMode() override;
  int GetSettingInt(const char* section, const char* key, int defaultValue) override;
  void SetTransportBarSetting(int value) override;
  int GetTransportBarSetting() override;
  void WriteSettingInt(const char* section, const char* key, int value) override;
  void RequestDatabaseRestore(const char* path) override;
  void RequestRestart(const char* argument) override;
  bool TakeRestoreFollowUp() override;
  void StartInstanceReceiver() override;
  void StopInstanceReceiver() override;
  DWORD GetRenderingThreadId() override;
  std::string GetTempFolder() override;

 private:
  // Between two window runs: loads the pending backup, if any.
  void RestorePendingDatabase();

  CKestruneApp& m_application;
  CDelayedStartServices m_delayedStart;
  std::string m_pendingRestore;
  bool m_restoreFollowUp = false;
  bool m_commandLineApplied = false;
};
