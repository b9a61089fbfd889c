#include "files/zip/CZipParamDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;
using Dlg = CZipParamDlg;

constexpr DWORD kEditStyle = WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPasswordStyle = kEditStyle | ES_PASSWORD;

// The layouts used when the program's resources bring none; the unpacking
// form is the one its resource describes.
void EnsureTemplates() {
  auto& table = ResourceTable::Instance();
  if (!table.Find(ResourceTable::Kind::Dialog, ZipParameters::kUnpackForm)) {
    auto d = ModalDialogFrame("Password for archive...", 222, 79);
    d.items = {
        TemplateItem("Static", WS_VISIBLE | SS_LEFT, 15, 10, 185, 20, Dlg::kPasswordLabelId,
                     "Please enter the archive password here:"),
        TemplateItem("Edit", kPasswordStyle, 15, 35, 190, 12, Dlg::kPasswordId, ""),
        TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 60, 50, 14, IDOK, "OK"),
        TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 165, 60, 50, 14, IDCANCEL, "Cancel"),
    };
    table.Register(ResourceTable::Kind::Dialog, ZipParameters::kUnpackForm, d.Build());
  }
  if (!table.Find(ResourceTable::Kind::Dialog, ZipParameters::kPackForm)) {
    auto d = ModalDialogFrame("Create ZIP archive", 222, 132);
    d.items = {
        TemplateItem("Static", WS_VISIBLE | SS_LEFT, 15, 10, 190, 8, Dlg::kNameLabelId, "Name of the archive:"),
        TemplateItem("Edit", kEditStyle, 15, 21, 190, 12, Dlg::kFileNameId, ""),
        TemplateItem("Static", WS_VISIBLE | SS_LEFT, 15, 40, 190, 16, Dlg::kTextId,
                     "Leave the password empty for an archive without protection."),
        TemplateItem("Static", WS_VISIBLE | SS_LEFT, 15, 60, 190, 8, Dlg::kPasswordLabelId, "Password:"),
        TemplateItem("Edit", kPasswordStyle, 15, 71, 190, 12, Dlg::kPasswordId, ""),
        TemplateItem("Edit", kPasswordStyle, 15, 89, 190, 12, Dlg::kConfirmationId, ""),
        TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 112, 50, 14, IDOK, "OK"),
        TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 165, 112, 50, 14, IDCANCEL, "Cancel"),
    };
    table.Register(ResourceTable::Kind::Dialog, ZipParameters::kPackForm, d.Build());
  }
}

}  // namespace

CZipParamDlg::CZipParamDlg(UINT templateId, CWnd* parent) : CTessoDlg(templateId, parent), m_templateId(templateId) {
  EnsureTemplates();
  SetHelpName("ZIPParameters");
}

const char* CZipParamDlg::GetIniFileName() const {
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
  if (!UpdateData(TRUE)) return;
  if (!ZipParametersAccepted(m_templateId, m_parameters)) return;
  CTessoDlg::OnOK();
}
