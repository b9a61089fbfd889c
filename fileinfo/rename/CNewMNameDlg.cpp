#include "fileinfo/rename/CNewMNameDlg.h"

#include "fileinfo/rename/RenameDialogTemplates.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

void EnsureNewMNameTemplate() {
  auto d = rename_dialogs::Frame("Save settings:", 222, 64);
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 10, 8, 200, 10, CNewMNameDlg::kLabelId,
                   "Please enter a name for the current mask:"),
      TemplateItem("Edit", WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 22, 202, 12, CNewMNameDlg::kNameId,
                   ""),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 107, 44, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 162, 44, 50, 14, IDCANCEL, "Cancel"),
  };
  rename_dialogs::Register(CNewMNameDlg::kTemplateId, d);
}

}  // namespace

CNewMNameDlg::CNewMNameDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureNewMNameTemplate();
  SetHelpName("Rename:NewMName");
}

void CNewMNameDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", kLabelId, nullptr, nullptr);
  RegisterControl("IDC_REN_EDIT_NMASK", kNameId, nullptr, nullptr);
}

BOOL CNewMNameDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  SetDlgItemText(kNameId, m_name);
  if (CWnd* edit = GetDlgItem(kNameId)) {
    edit->SetFocus();
    SendDlgItemMessage(kNameId, EM_SETSEL, 0, -1);
  }
  return FALSE;
}

void CNewMNameDlg::OnOK() {
  GetDlgItemText(kNameId, m_name);
  CTessoDlg::OnOK();
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_fileinfo_rename_CNewMNameDlg();
void DialogTemplateBuilder_fileinfo_rename_CNewMNameDlg() { EnsureNewMNameTemplate(); }
