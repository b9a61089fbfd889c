#pragma once
// "Live update...": asks whether to look for an update now (Yes) or not (No)
// and when to be reminded again; the interval is stored whatever the
// answer. The caller reads "Deactivate live update" after the dialog ended.

#include "platform/mfc/CComboBox.h"
#include "ui/dialogs/CTessoDlg.h"

class CKestruneApp;

class CUpdateCheckDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 952;
  static constexpr int kQuestionTextId = 4784;
  static constexpr int kNeverCheckId = 4765;
  static constexpr int kIntervalListId = 4780;

  CUpdateCheckDlg(CKestruneApp& app, CWnd* parent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

  // 1 when "Deactivate live update" was ticked.
  int GetNeverCheck() const { return m_neverCheck; }
  int GetIntervalPosition() const { return m_intervalPosition; }
  CComboBox& GetIntervalList() { return m_intervals; }

 private:
  void StoreReminderInterval();

  CKestruneApp& m_app;
  CComboBox m_intervals;
  int m_neverCheck = 0;
  int m_intervalPosition = 3;
};

// The reminder of the delayed start: when a version file is set up and the
// reminder is due, asks with the dialog,
// runs the check on Yes, and stores the check box and today as the last
// check whatever the answer. True when the dialog was shown.
bool RunUpdateReminder(CKestruneApp& app, CWnd* parent, bool startedWithInstructionFile);
