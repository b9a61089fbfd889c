#pragma once
// "Treatment of external media contents": a camera or removable device was
// connected; the user chooses to import its pictures, to display it, or to
// ignore it. Each choice is counted in the usage statistics.

#include <string>

#include "ui/dialogs/CRVTessoDialog.h"

class CExtMediaDataDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 1528;
  static constexpr int kImport = 5266, kDisplay = 6622, kIgnore = 6623, kDeviceText = 6633, kDisplayText = 4683,
                       kHint = 6634;
  enum Answer { kAnswerImport = 0, kAnswerDisplay = 1, kAnswerIgnore = 2, kAnswerClosed = 3 };

  explicit CExtMediaDataDlg(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\ExtMediaDataDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Runs the question modally.
  int Ask(const std::string& deviceName, bool importOffered);
  // The device text for that name; the name is taken as it is.
  static std::string DeviceText(const std::string& deviceName);

 private:
  std::string m_deviceName;
  bool m_importOffered = false;
};
