#pragma once
// The reminder to back up, once per run shortly after start. Prepare (on
// the delayed start-up thread, no window) works out the days since the last
// backup and the megabytes waiting and applies the reminder rule;
// ShowIfDue (on the GUI thread) runs the settings wizard before the first
// due reminder, then the reminder itself. Its choices move or switch off
// later reminders in the settings handed in.

#include "burn/backup/BackupSettings.h"
#include "platform/base/CString.h"
#include "ui/dialogs/CTessoDlg.h"

class CBackupRemindDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 24155;
  static constexpr int kSettings = 5090, kBackupNow = 5104, kNextStart = 4704, kInterval = 5089, kNever = 5091,
                       kInfoIcon = 4758, kInformation = 4788, kText = 5317, kCaption = 5320;
  enum Choice { kChoiceBackup = 0, kChoiceNextStart = 1, kChoiceInterval = 2, kChoiceNever = 3 };

  explicit CBackupRemindDlg(BackupSettings& settings, CWnd* parent = nullptr);

  const char* GetIniFileName() const override { return "Dialogs\\BackupRemindDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  // True when a reminder is due; only the first call of a run prepares.
  bool Prepare();
  bool IsDue() const { return IsReminderDue(m_settings, m_days, m_megabytes); }
  // True when the user chose to back up now.
  bool ShowIfDue(CWnd* mainWindow);

  // The rule itself: days since the last backup and megabytes waiting.
  static bool IsReminderDue(const BackupSettings& settings, int days, int megabytes);
  // The figures as Prepare found them (or a test sets them).
  void SetFigures(int days, int megabytes);
  int GetDays() const { return m_days; }
  int GetMegabytes() const { return m_megabytes; }
  const CString& GetInformation() const { return m_information; }
  // Lets the next Prepare of this run work again.
  static void ForgetPrepared();

 protected:
  // The settings wizard, modal; IDOK when it stored.
  virtual INT_PTR RunWizard(CWnd* parent);

 private:
  // ⌈bytes / MiB⌉ of the files the backup would list; 0 when the query fails.
  int QueryMegabytesWaiting() const;

  BackupSettings& m_settings;
  CString m_information;
  int m_choice = kChoiceBackup;
  int m_days = 0;
  int m_megabytes = 0;
  bool m_prepared = false;
};
