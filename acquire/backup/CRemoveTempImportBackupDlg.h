#pragma once
// Offers what to do when the backup copies of imports take too much room:
// show them, delete the oldest, burn them or change the settings. A
// situation's "do not show again" is kept at once.

#include <cstdint>

#include "ui/dialogs/CTessoDlg.h"

class CRemoveTempImportBackupDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32605;
  enum : int {
    kIcon = 4758,
    kMessage = 5317,
    kShowFilesRadio = 5247,
    kDeleteOldestRadio = 5248,
    kBurnRadio = 4199,
    kSettingsRadio = 5249,
    kDontShow = 4786,
  };
  enum Choice : int { kShowFiles = 0, kDeleteOldest = 1, kBurn = 2, kSettings = 3 };

  CRemoveTempImportBackupDlg(const CString& message, uint64_t amount, uint64_t total, CWnd* parent, int situation);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  int GetChoice() const { return m_choice; }
  bool IsDeleteOldestChosen() const { return m_choice == kDeleteOldest; }
  // The do-not-show key of situation 1, 2 or 4 ("RemoveTempImportDialog").
  static const char* DontShowKey(int situation);

 private:
  CString m_message;
  CString m_amountText;
  CString m_totalText;
  int m_choice = kDeleteOldest;
  int m_situation;
};
