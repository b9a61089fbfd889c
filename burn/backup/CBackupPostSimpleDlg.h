#pragma once
// After a simple backup: what becomes of the files that were not burned
// (remind later, remind only once edited, never suggest again).

#include "ui/dialogs/CRVTessoDialog.h"

class CDataExchange;

class CBackupPostSimpleDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 32533;
  static constexpr int kFrame = 4673, kLater = 5248, kWhenEdited = 5249, kNever = 5250, kInformation = 4788,
                       kInfoIcon = 4758;

  CBackupPostSimpleDlg(int files, int megabytes, CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\BackupPostSimpleDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  // 1 remind later, 2 remind when edited, 3 never; 4 without a choice.
  int GetChosenAction() const;

  int m_choice = 0;  // radio index: 0 is the first of the group

 private:
  int m_files;
  int m_megabytes;
};
