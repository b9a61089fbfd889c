/*
 * Moves one share between m_connection and the dialog's fields, and refuses to save until the path
 * names a share and a requested login has a name. DoDataExchange() serves both directions: it
 * shows the stored path in its smb form, and on saving turns the typed one back, adds the closing
 * backslash and stores path and login. OK and the connection test both begin with that save, so
 * bad input stops either one. The title and the connection must be set before the dialog opens,
 * since they are read while it is being initialised.
 */
#include "app/shares/CNewUNCConnectionDlg.h"

#include <algorithm>
#include <string>

#include "foundation/text/ProgramText.h"
#include "platform/files/ShellPath.h"
#include "platform/files/ShownPath.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;
using Dlg = CNewUNCConnectionDlg;

CString TitleText(UINT id) {
  if (id == Dlg::kNewTitleId) return ProgramText(id, "New network connection");
  if (id == Dlg::kEditTitleId) return ProgramText(id, "Edit network connection");
  return ProgramText(id, "");
}

}  // namespace

CNewUNCConnectionDlg::CNewUNCConnectionDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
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
  // Reads the check box, so it has to follow the base call, in which MFC loads the fields.
  EnableLogonFields();
  return TRUE;
}

void CNewUNCConnectionDlg::EnableLogonFields() {
  // Name and password can be edited just while the logon box is checked; what they contain is left
  // alone.
  const BOOL enable = IsDlgButtonChecked(kUseLogonId) == BST_CHECKED;
  for (int id : {kNameId, kPasswordId})
    if (CWnd* field = GetDlgItem(id)) field->EnableWindow(enable);
}

void CNewUNCConnectionDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) {
    // The share is shown as the desktop names it (smb://server/share/) and
    // taken back from that form or from \\server\share.
    const std::string share = m_connection.GetSharePath().GetFullPathString().GetString();
    std::string shown = share;
    if (shown.rfind("\\\\", 0) == 0) {
      shown = "smb://" + shown.substr(2);
      std::replace(shown.begin(), shown.end(), '\\', '/');
    }
    m_path = shown.c_str();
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

  // Has to come before the check, which accepts the backslash form and not the smb form that the
  // field was filled with.
  m_path = platform::TypedDrivePath(m_path.GetString()).c_str();
  if (!IsServerShare(m_path)) {
    // Names the field that gets the focus back when Fail() ends the exchange. As in MFC, Fail()
    // leaves by an exception, so the lines after it do not run for a bad path.
    dx->PrepareEditCtrl(kPathId);
    InfoMessageBox(ProgramText(kNoServerShareText,
                               "A complete UNC path consisting of computer and authorization name must be entered "
                               "for a network connection.\nExample: \"smb://computer/authorizationname\"\n"
                               "Please correct the path!"),
                   0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    dx->Fail();
  }
  // \\server\share is stored as \\server\share\, and a path that already ends in a backslash is
  // not given a second one.
  if (m_path.Right(1) != "\\") m_path += "\\";
  m_connection.SetSharePath(CTessoPath(m_path));
  if (!m_useLogon) {
    // The fields may still hold text from before the box was cleared; passing null keeps that text
    // out of the connection.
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
  // A refused field leaves the dialog open with the message already shown.
  if (!UpdateData(TRUE)) return;
  CRVTessoDialog::OnOK();
}

void CNewUNCConnectionDlg::TestConnection() {
  if (!UpdateData(TRUE)) return;
  // Connects with m_connection itself and not a copy, so any state this leaves is in the object
  // that GetConnection() copies from.
  const bool connected = m_connection.Connect(true);
  CString text;
  // The path is an argument of the format and not part of it, so a percent sign in a share name
  // does no harm.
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
