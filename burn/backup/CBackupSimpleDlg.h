#pragma once
// The first backup dialog: how many photos wait for a backup, an optional
// range of creation dates, whole folders or not, CD or DVD; OK burns the
// files and then asks what becomes of those left out. Its candidate tree
// is a hidden window, which "Advanced" hands on to the full dialog.

#include <cstdint>

#include "burn/backup/BackupBurn.h"
#include "platform/base/WinTypes.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CBackupInfoListbox;
class CDataExchange;

class CBackupSimpleDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 32532;
  static constexpr int kAdvanced = 5310, kFromDate = 5032, kToDate = 5033, kInformation = 4788, kFrom = 5317,
                       kTo = 5318, kClickOk = 5319, kMegabytes = 5321, kDateRange = 1764, kCd = 4900, kDvd = 4902,
                       kCompleteFolders = 5105;
  static constexpr UINT kNothingToBackUpText = 17050;

  CBackupSimpleDlg(BackupBurner burner, CWnd* parent);
  ~CBackupSimpleDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\BackupSimpleDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  void ApplyDateFilter();
  void UpdateSizes();
  // The filled tree, for the full dialog; null when there is none.
  CBackupInfoListbox* GetList() const { return m_list; }

  SYSTEMTIME m_fromDate{};
  SYSTEMTIME m_toDate{};
  int m_dateRange = 0;
  int m_completeFolders = 0;
  int m_discKind = 0;  // 0 CD, 1 DVD

 protected:
  // What becomes of the files not burned (CBackupPostSimpleDlg's choice;
  // 1 remind later when it is closed otherwise).
  virtual int AskAboutRemaining(int files, int megabytes);

 private:
  // The dates of the pickers into the members, and back.
  void ExchangeDates(bool save);

  BackupBurner m_burner;
  CBackupInfoListbox* m_list = nullptr;
  CString m_cdFormat;
  CString m_dvdFormat;
};
