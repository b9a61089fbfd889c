#pragma once
// The three pages of the backup settings wizard: whether to be reminded at
// all, when (days since the last backup, megabytes waiting) and which files
// count. Each is a child dialog without caption inside the wizard; Enter and
// Escape on a page act as the wizard's OK and Cancel.

#include "ui/dialogs/CRVTessoDialog.h"

class CDataExchange;

class CBackupWizardPage : public CRVTessoDialog {
 public:
  static constexpr int kText = 5317, kInfoIcon = 4758, kText2 = 5318;
  CBackupWizardPage(UINT templateId, const char* layout, CWnd* wizard);
  const char* GetIniFileName() const override { return m_layout; }
  void OnOK() override;
  void OnCancel() override;
  // Reads the controls; false, with the range message shown, when a value
  // is out of range.
  bool ReadControls() { return !m_hWnd || UpdateData(TRUE); }

 private:
  const char* m_layout;
};

class CBackupWizardPg1 : public CBackupWizardPage {
 public:
  static constexpr UINT kTemplateId = 32538;
  static constexpr int kYes = 5247, kNo = 5248;
  explicit CBackupWizardPg1(CWnd* wizard);
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;

  int m_switch = 0;  // 0 Yes, 1 No
};

class CBackupWizardPg2 : public CBackupWizardPage {
 public:
  static constexpr UINT kTemplateId = 32539;
  static constexpr int kDaysBox = 1764, kDays = 4238, kDaysSpin = 1913, kSizeBox = 1782, kSize = 4239,
                       kSizeSpin = 1914, kText3 = 5319;
  static constexpr int kMostDays = 100, kMostMegabytes = 10000;
  explicit CBackupWizardPg2(CWnd* wizard);
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;

  int m_days = 30;
  int m_daysOn = 1;
  int m_megabytes = 600;
  int m_sizeOn = 1;

 private:
  void EnableFields();
};

class CBackupWizardPg3 : public CBackupWizardPage {
 public:
  static constexpr UINT kTemplateId = 32540;
  static constexpr int kChanged = 5247, kNew = 5248, kCamera = 4199;
  explicit CBackupWizardPg3(CWnd* wizard);
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  int m_choice = 0;
};
