#pragma once
// The database error dialog. Until the program's dialog base exists it asks
// through the file model's question interface: the message, the details and
// whether to silence the code for the rest of the run. A dialog made for a
// worker thread shows itself on the GUI thread and then deletes itself.

#include <cstdint>

#include "app/sync/CThreadSynchronizer.h"
#include "platform/base/CString.h"

class CDBErrorDlg : public CThreadSynchronizer {
 public:
  CDBErrorDlg(uint32_t code, const CString& message, const CString& details);
  ~CDBErrorDlg() override;
  CDBErrorDlg(const CDBErrorDlg&) = delete;
  CDBErrorDlg& operator=(const CDBErrorDlg&) = delete;

  // Nothing at all for a silenced code; else writes the report file and asks.
  void Show();
  // Hands a heap-made dialog to the GUI thread; it deletes itself once shown.
  void ShowLater();

  // "rvdba_last_error.log" in the common configuration folder.
  static CString ReportFilePath();
  // The report file's text as written for this dialog.
  CString BuildReport() const;
  static bool IsSilenced(int32_t code);

  void OnInvoke(int id) override;
  void OnInvokeDone(bool last) override;

 private:
  uint32_t m_code;
  CString m_message;
  CString m_details;
  bool m_selfDeleting = false;
};
