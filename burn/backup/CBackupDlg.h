#pragma once
// The full backup dialog: the tree of candidate files, where each file or
// folder gets its own action (burn now, remind later, remind once edited,
// never), whole folders or not, CD or DVD. OK burns the files marked now
// and stores every action; Cancel stores nothing.

#include "burn/backup/BackupBurn.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CBackupInfoListbox;
class CDataExchange;

class CBackupDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 24154;
  static constexpr int kList = 5043, kSelectionSize = 5086, kAll = 4645, kNone = 4646, kBurnNow = 5247,
                       kRemindLater = 5248, kRemindWhenEdited = 5249, kNever = 5250, kFirstIcon = 6161,
                       kCompleteFolders = 5105, kCd = 4900, kDvd = 4902, kInformation = 4788, kText2 = 5317,
                       kText3 = 5318, kSelection = 5319;
  static constexpr UINT kInformationText = 62839;

  // `source`, when given, hands its rows over instead of a second query.
  CBackupDlg(CBackupInfoListbox* source, BackupBurner burner, CWnd* parent);
  ~CBackupDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\BackupDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  void OnSelectionChanged();
  void UpdateSizes();
  CBackupInfoListbox* GetList() const { return m_list; }

  int m_completeFolders = 0;
  int m_discKind = 0;  // 0 CD, 1 DVD

 private:
  BackupBurner m_burner;
  CBackupInfoListbox* m_list = nullptr;
  CBackupInfoListbox* m_source = nullptr;
  CString m_cdFormat;
  CString m_dvdFormat;
};
