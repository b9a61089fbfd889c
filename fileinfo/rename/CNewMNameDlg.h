#pragma once
// Asks for the name under which a rename mask is kept as a preset.

#include "ui/dialogs/CTessoDlg.h"

class CNewMNameDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1198;
  static constexpr int kLabelId = 5830;
  static constexpr int kNameId = 5875;

  explicit CNewMNameDlg(CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\NewMNameDialog.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // Set before the dialog opens; the entered name after IDOK.
  CString m_name;
};
