#include "app/shares/CNewUNCConnectionDlg.h"

#include "foundation/text/ProgramText.h"
#include "platform/files/ShellPath.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;
using Dlg = CNewUNCConnectionDlg;

// The layout used when the skin brings none.
void EnsureNewUNCConnectionTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, Dlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 250, d.cy = 120;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, 7, 236, 8, Dlg::kPathLabelId,
                   "Network path (\\\\computer\\share):"),
      TemplateItem("Edit", WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 236, 12, Dlg::kPathId, ""),
      TemplateItem("Button", WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 7, 37, 236, 10, Dlg::kUseLogonId,
                   "Log onto the network using the following data"),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 17, 53, 60, 8, Dlg::kNameLabelId, "User name:"),
      TemplateItem("Edit", WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 80, 51, 163, 12, Dlg::kNameId, ""),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 17, 70, 60, 8, Dlg::kPasswordLabelId, "Password:"),
      TemplateItem("Edit", WS_VISIBLE | ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_TABSTOP, 80, 68, 163, 12,
                   Dlg::kPasswordId, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 7, 99, 70, 14, Dlg::kConnectId, "Test connection"),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 139, 99, 50, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 193, 99, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, Dlg::kTemplateId, d.Build());
}

CString TitleText(UINT id) {
  if (id == Dlg::kNewTitleId) return ProgramText(id, "New network connection");
  if (id == Dlg::kEditTitleId) return ProgramText(id, "Edit network connection");
  return ProgramText(id, "");
}

}  // namespace

CNewUNCConnectionDlg::CNewUNCConnectionDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  EnsureNewUNCConnectionTemplate();
  SetHelpName("UNC_NewConnection");
}

void CNewUNCConnectionDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_STC_PATH", kPathLabelId, nullptr, nullptr);
  RegisterControl("IDC_STC_USERNAME", kNameLabelId, nullptr, nullptr);
  RegisterControl("IDC_STC_PASSWORD", kPasswordLabelId, nullptr, nullptr);
  RegisterControl("IDC_CONNECT", kConnectId, nullptr, nullptr);
  RegisterControl("IDC_EDIT_UNC_PATH", kPathId, nullptr, nullptr);
  RegisterControl("IDC_CHK_USE_PASSWORD", kUseLogonId, nullptr, nullptr);
  RegisterControl("IDC_EDIT_NAME", kNameId, nullptr, nullptr);
  RegisterControl("IDC_EDIT_PASSWORD", kPasswordId, nullptr, nullptr);
}

bool CNewUNCConnectionDlg::IsServerShare(const CString& path) {
  std::string text = path.GetString();
  if (!text.empty() && text.back() == '\\') text.pop_back();
  return PathIsUNCServerShare(text.c_str()) != FALSE;
}

BOOL CNewUNCConnectionDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  SetWindowText(TitleText(m_titleId));
  EnableLogonFields();
  return TRUE;
}

void CNewUNCConnectionDlg::EnableLogonFields() {
  const BOOL enable = IsDlgButtonChecked(kUseLogonId) == BST_CHECKED;
  for (int id : {kNameId, kPasswordId})
    if (CWnd* field = GetDlgItem(id)) field->EnableWindow(enable);
}

void CNewUNCConnectionDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) {
    m_path = m_connection.GetSharePath().GetFullPathString();
    m_useLogon = m_connection.HasUserName() ? 1 : 0;
    if (m_useLogon) {
      m_userName = m_connection.GetUserName();
      m_password = m_connection.GetPassword();
    }
  }
  DDX_Text(dx, kPathId, m_path);
  DDX_Check(dx, kUseLogonId, m_useLogon);
  DDX_Text(dx, kNameId, m_userName);
  DDX_Text(dx, kPasswordId, m_password);
  if (!dx->m_bSaveAndValidate) return;

  if (!IsServerShare(m_path)) {
    dx->PrepareEditCtrl(kPathId);
    InfoMessageBox(ProgramText(kNoServerShareText,
                               "A complete UNC path consisting of computer and authorization name must be entered "
                               "for a network connection.\nExample: \"\\\\computer\\authorizationname\"\n"
                               "Please correct the path!"),
                   0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    dx->Fail();
  }
  if (m_path.Right(1) != "\\") m_path += "\\";
  m_connection.SetSharePath(CTessoPath(m_path));
  if (!m_useLogon) {
    m_connection.SetUserName(nullptr);
    m_connection.SetPassword(nullptr);
    return;
  }
  if (m_userName.IsEmpty()) {
    dx->PrepareEditCtrl(kNameId);
    InfoMessageBox(ProgramText(kNameMissingText, "Please enter a login name or deactivate \"Log onto the network "
                                                 "using the following data\"."),
                   0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    dx->Fail();
  }
  m_connection.SetUserName(m_userName);
  m_connection.SetPassword(m_password);
}

void CNewUNCConnectionDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CRVTessoDialog::OnOK();
}

void CNewUNCConnectionDlg::TestConnection() {
  if (!UpdateData(TRUE)) return;
  const bool connected = m_connection.Connect(true);
  CString text;
  text.Format(connected ? ProgramText(kConnectedText, "Connection established with \"%s\".")
                        : ProgramText(kNotConnectedText, "Connection could not be established with \"%s\"."),
              m_connection.GetSharePath().GetFullPathString().GetString());
  InfoMessageBox(text, 0, MB_OK | (connected ? MB_ICONINFORMATION : MB_ICONWARNING), -1, this, nullptr);
}

BOOL CNewUNCConnectionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == kUseLogonId) {
      EnableLogonFields();
      return TRUE;
    }
    if (LOWORD(wParam) == kConnectId) {
      TestConnection();
      return TRUE;
    }
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_app_shares_CNewUNCConnectionDlg();
void DialogTemplateBuilder_app_shares_CNewUNCConnectionDlg() { EnsureNewUNCConnectionTemplate(); }
