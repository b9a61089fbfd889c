#pragma once
// The database error dialog: the message, "Show error report" for the
// details, and the box that silences the code for the rest of the run. It
// writes the report file before it shows. A dialog made for a worker
// thread shows itself on the GUI thread and then deletes itself.

#include <cstdint>

#include "app/sync/CThreadSynchronizer.h"
#include "platform/base/CString.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CDBErrorDlg : public CRVTessoDialog, public CThreadSynchronizer {
 public:
  static constexpr UINT kTemplateId = 32614;
  static constexpr int kShowReportId = 6230, kEditId = 4893, kSaveId = 4407, kDontShowId = 1764, kIconId = 4758,
                       kInformationId = 4788;

  CDBErrorDlg(uint32_t code, const CString& message, const CString& details);
  ~CDBErrorDlg() override;
  CDBErrorDlg(const CDBErrorDlg&) = delete;
  CDBErrorDlg& operator=(const CDBErrorDlg&) = delete;

  // Nothing at all for a silenced code; else writes the report file and
  // shows the dialog, and the details dialog when the user asks for them.
  void ShowReport();
  // Hands a heap-made dialog to the GUI thread; it deletes itself once shown.
  void ShowReportLater();

  // "rvdba_last_error.log" in the common configuration folder.
  static CString ReportFilePath();
  // The report file's text as written for this dialog.
  CString BuildReport() const;
  static bool IsSilenced(int32_t code);

  const char* GetIniFileName() const override { return "Dialogs\\DBErrorDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // "Continue program": silences the code when the box is checked.
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnInvoke(int id) override;
  void OnInvokeDone(bool last) override;

 protected:
  // The details dialog's copy of the dialog it was opened from.
  CDBErrorDlg(UINT templateId, const CDBErrorDlg& source);

  int m_dontShowAgain = 0;
  CString m_message;
  CString m_details;
  CString m_reportPath;
  uint32_t m_code;

 private:
  bool m_selfDeleting = false;
};
