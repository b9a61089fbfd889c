/*
 * Shows how many files and megabytes are concerned and lets the user pick one of three radio
 * buttons, which GetChosenAction turns into an action number. The choice travels through
 * DoDataExchange, so it is valid once the dialog data has been read back.
 */
#include "burn/backup/CBackupPostSimpleDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"

namespace {

using lumira::user::ResourceTable;
using D = CBackupPostSimpleDlg;

}  // namespace

CBackupPostSimpleDlg::CBackupPostSimpleDlg(int files, int megabytes, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_files(files), m_megabytes(megabytes) {
  SetHelpName("BackupSimple_Finish");
}

void CBackupPostSimpleDlg::RegisterControls() {
  RegisterControl("IDC_DLG_FRAME", kFrame, nullptr, this);
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDC_RADIO2", kLater, nullptr, this);
  RegisterControl("IDC_RADIO4", kWhenEdited, nullptr, this);
  RegisterControl("IDC_RADIO5", kNever, nullptr, this);
  RegisterControl("IDC_INFORMATION", kInformation, nullptr, this);
  RegisterControl("IDC_INFO_ICON", kInfoIcon, nullptr, this);
}

BOOL CBackupPostSimpleDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  if (CWnd* icon = GetDlgItem(kInfoIcon))
    icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, IDI_QUESTION)), 0);
  CString format;
  // The control's own text is the format string; it must take two integers, files first, then
  // megabytes.
  GetDlgItemText(kInformation, format);
  CString text;
  text.Format(format.GetString(), m_files, m_megabytes);
  SetDlgItemText(kInformation, text);
  const int closeId = GetControlId("IDC_GENERALCONTROLS_BTN_CLOSE");
  if (CWnd* close = closeId == -1 ? nullptr : GetDlgItem(closeId)) close->ShowWindow(SW_HIDE);
  // Comes after the texts are set and marks the button m_choice names, the first one by default.
  UpdateData(FALSE);
  CenterWindow();
  return TRUE;
}

void CBackupPostSimpleDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, kLater, m_choice); }

// Radio indexes 0, 1 and 2 become 1, 2 and 3; DDX_Radio gives -1 when no button is marked, which
// becomes 4.
int CBackupPostSimpleDlg::GetChosenAction() const { return m_choice >= 0 && m_choice <= 2 ? m_choice + 1 : 4; }
