#pragma once
// What the program's dialogs and information boxes need of the application
// object, registered with the dialog layer for the object's lifetime.

#include "ui/dialogs/IDialogApplication.h"

class CKestruneApp;

class CDialogApplication final : public IDialogApplication {
 public:
  explicit CDialogApplication(CKestruneApp& app) : m_app(app) {}

  CString GetSkinFolderPath() override;
  CString GetProductName() override;
  void ShowHelp(const ICRMHelp* caller, UINT topic) override;
  // Only the GUI thread, which owns the splash, closes it.
  void CloseSplash() override;
  bool IsRunning() override;
  CString GetVersionText() override;
  CString GetDefaultSkinFolderPath() override;
  int GetAppSettingInt(LPCSTR section, LPCSTR key, int defaultValue) override;
  CString GetAppSettingString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) override;
  BOOL WriteAppSettingInt(LPCSTR section, LPCSTR key, int value) override;

 private:
  CKestruneApp& m_app;
};
