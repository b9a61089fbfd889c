#pragma once
// The backup settings wizard: three pages that set "RegTimeInterval",
// "SizeLimit" and "Limits". The pages start from the settings handed in;
// OK stores every page's values into them (also of pages never shown),
// Cancel stores nothing.

#include "burn/backup/CBackupWizardPages.h"
#include "ui/dialogs/CRVTessoDialog.h"

struct BackupSettings;

class CBackupWizard : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 32537;
  static constexpr int kBack = 5331, kNext = 4704, kPageFrame = 5317;

  CBackupWizard(BackupSettings& settings, CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\BackupWizard.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  // 0 to 2 for the page shown, -1 before the first.
  int GetPageShown() const { return m_shown; }
  void ShowPage(int page);
  void UpdateButtons();

  CBackupWizardPg1 m_page1;
  CBackupWizardPg2 m_page2;
  CBackupWizardPg3 m_page3;

 private:
  CBackupWizardPage& Page(int page);
  UINT PageTemplate(int page) const;

  BackupSettings& m_settings;
  int m_shown = -1;
};
