/*
 * One dialog class serves both the pack and the unpack form, told apart by the template id. The
 * pack form adds an archive name and a password confirmation to the password that both have.
 * Values travel between the controls and m_parameters through DoDataExchange, and OnOK lets the
 * dialog close only when ZipParametersAccepted agrees.
 */
#include "files/zip/CZipParamDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

CZipParamDlg::CZipParamDlg(UINT templateId, CWnd* parent) : CTessoDlg(templateId, parent), m_templateId(templateId) {
  SetHelpName("ZIPParameters");
}

const char* CZipParamDlg::GetIniFileName() const {
  // Each form has its own settings file, since their sets of controls differ.
  return IsPackForm() ? "Dialogs\\ZipParamDlg.ini" : "Dialogs\\ZipParamDlg2.ini";
}

void CZipParamDlg::RegisterControls() {
  if (IsPackForm()) {
    RegisterControl("IDC_STC_NAME", kNameLabelId, nullptr, nullptr);
    RegisterControl("IDC_FILENAME", kFileNameId, nullptr, nullptr);
    RegisterControl("IDC_STC_TXT1", kTextId, nullptr, nullptr);
    RegisterControl("IDC_TRY_PASSWORD", kConfirmationId, nullptr, nullptr);
  }
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_PASSWORT", kPasswordId, nullptr, nullptr);
  RegisterControl("IDC_STC_PASSWORD", kPasswordLabelId, nullptr, nullptr);
}

BOOL CZipParamDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  CWnd* first = GetDlgItem(kFileNameId);
  // Without a file name box the password is the first field to fill in.
  if (!first) first = GetDlgItem(kPasswordId);
  if (first) first->SetFocus();
  // The focus was placed here.
  return FALSE;
}

void CZipParamDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  if (IsPackForm()) {
    DDX_Text(dx, kFileNameId, m_parameters.archiveName);
    DDX_Text(dx, kConfirmationId, m_parameters.confirmation);
  }
  DDX_Text(dx, kPasswordId, m_parameters.password);
}

void CZipParamDlg::OnOK() {
  // Copies the controls into m_parameters first; the check below would otherwise judge old values.
  if (!UpdateData(TRUE)) return;
  // Returning without the base class call keeps the dialog open with the entries in place.
  if (!ZipParametersAccepted(m_templateId, m_parameters)) return;
  CTessoDlg::OnOK();
}
