#include "burn/backup/CBackupPostSimpleDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;
using D = CBackupPostSimpleDlg;

void EnsureBackupPostSimpleTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, D::kTemplateId)) return;
  lumira::user::DialogDescription d = ModalDialogFrame("Backup - remaining files", 280, 140);
  const DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
  d.items = {
      TemplateItem("Static", SS_LEFT, 0, 0, 280, 140, D::kFrame, ""),
      TemplateItem("Static", WS_VISIBLE | SS_ICON, 10, 10, 20, 20, D::kInfoIcon, ""),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 38, 10, 234, 28, D::kInformation,
                   "There are %i files (%i MB) that have not been saved.\nHow do you wish to proceed with these "
                   "files?"),
      TemplateItem("Button", WS_VISIBLE | radio | WS_GROUP, 38, 44, 234, 10, D::kLater, "Remind me later"),
      TemplateItem("Button", WS_VISIBLE | radio | BS_MULTILINE, 38, 58, 234, 28, D::kWhenEdited,
                   "Do not remind about the files (because, for example, earlier backup copies exist). Remind me "
                   "again if the files are being edited."),
      TemplateItem("Button", WS_VISIBLE | radio, 38, 90, 234, 10, D::kNever, "Do not suggest backing up again"),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 218, 118, 54, 14, IDOK, "OK"),
  };
  table.Register(ResourceTable::Kind::Dialog, D::kTemplateId, d.Build());
}

}  // namespace

CBackupPostSimpleDlg::CBackupPostSimpleDlg(int files, int megabytes, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_files(files), m_megabytes(megabytes) {
  EnsureBackupPostSimpleTemplate();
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
  GetDlgItemText(kInformation, format);
  CString text;
  text.Format(format.GetString(), m_files, m_megabytes);
  SetDlgItemText(kInformation, text);
  const int closeId = GetControlId("IDC_GENERALCONTROLS_BTN_CLOSE");
  if (CWnd* close = closeId == -1 ? nullptr : GetDlgItem(closeId)) close->ShowWindow(SW_HIDE);
  UpdateData(FALSE);
  CenterWindow();
  return TRUE;
}

void CBackupPostSimpleDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, kLater, m_choice); }

int CBackupPostSimpleDlg::GetChosenAction() const { return m_choice >= 0 && m_choice <= 2 ? m_choice + 1 : 4; }

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_burn_backup_CBackupPostSimpleDlg();
void DialogTemplateBuilder_burn_backup_CBackupPostSimpleDlg() { EnsureBackupPostSimpleTemplate(); }
