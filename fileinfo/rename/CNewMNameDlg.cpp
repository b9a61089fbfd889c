/*
 * Lets the user edit a name that the caller supplies and hands it back through the same member,
 * opening with the whole text selected so that typing replaces it.
 */
#include "fileinfo/rename/CNewMNameDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

}  // namespace

CNewMNameDlg::CNewMNameDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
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
  // Read before the base class ends the dialog; after a cancel the caller's text is unchanged.
  GetDlgItemText(kNameId, m_name);
  CTessoDlg::OnOK();
}
