#pragma once
// The details of a database error: the message, the error code with the
// database layer's last error text, the silencing box and "Save", which
// copies the report file to a place the user picks.

#include "mediadb/errors/CDBErrorDlg.h"

class CDBErrorExtDlg : public CDBErrorDlg {
 public:
  static constexpr UINT kTemplateId = 32615;

  explicit CDBErrorExtDlg(const CDBErrorDlg& source);

  const char* GetIniFileName() const override { return "Dialogs\\DBErrorExtDlg.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The save-file dialog; on OK the report file is copied there, over an
  // existing file.
  void SaveReport();
};
