/*
 * Collects a login name, a password and two check marks, and offers up to two links to the
 * service's pages. The caller sets the links, the caption, the opener and the public fields before
 * the dialog opens, because OnInitDialog decides from them what is enabled, hidden or focused.
 * DoDataExchange moves the four inputs between controls and fields. A click on a link comes back
 * as a command and goes to the caller's opener.
 */
#include "online/dialogs/CRvWebLogDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kIntroId = 5830, kLoginLabelId = 5832, kPasswordLabelId = 5834, kNoteId = 5835;

}  // namespace

CRvWebLogDlg::CRvWebLogDlg(bool fixedDefault, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_fixedDefault(fixedDefault) {
  SetHelpName("WLB_Blog");
}

void CRvWebLogDlg::RegisterControls() {
  RegisterControl("IDC_STC_TXT1", kIntroId, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT2", kLoginLabelId, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT3", kPasswordLabelId, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT4", kNoteId, nullptr, nullptr);
  RegisterControl("IDC_WLB_LOGIN", kLoginId, nullptr, nullptr);
  RegisterControl("IDC_WLB_PASSWORD", kPasswordId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_CHK_DEFAULT", kDefaultId, nullptr, nullptr);
  RegisterControl("IDC_LINK_REGISTER_WLB", kRegisterLinkId, nullptr, nullptr);
  RegisterControl("IDC_LINK_PWD_FORGOT", kRecoveryLinkId, nullptr, nullptr);
  RegisterControl("IDC_SAVE_PASSWORD", kSavePasswordId, nullptr, nullptr);
}

// A null address is stored as an empty one, and ShowLink later hides the link of an empty address.
void CRvWebLogDlg::SetLinks(const char* recoveryAddress, const char* registrationAddress) {
  m_recoveryAddress = recoveryAddress ? recoveryAddress : "";
  m_registrationAddress = registrationAddress ? registrationAddress : "";
}

BOOL CRvWebLogDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // The default box is locked in two cases: the caller fixed the default, or the login itself is
  // fixed.
  if (CWnd* box = GetDlgItem(kDefaultId); box && (m_fixedDefault || m_fixedLogin)) box->EnableWindow(FALSE);
  ShowLink(m_recoveryLink, kRecoveryLinkId, m_recoveryAddress);
  ShowLink(m_registerLink, kRegisterLinkId, m_registrationAddress);
  if (!m_caption.empty()) SetWindowText(m_caption.c_str());
  if (CWnd* login = GetDlgItem(kLoginId); login && m_fixedLogin) login->EnableWindow(FALSE);
  // With a login already filled in, only the password is left to type, so the focus starts there.
  // FALSE tells Windows that the focus was set here; TRUE would let it move to the dialog's first
  // control.
  if (!m_login.IsEmpty())
    if (CWnd* password = GetDlgItem(kPasswordId)) {
      password->SetFocus();
      return FALSE;
    }
  return TRUE;
}

LRESULT CRvWebLogDlg::CLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The press already told the dialog; the link opens nothing of its own.
  if (message == WM_LBUTTONUP) return 0;
  return CStaticUrl::WindowProc(message, wParam, lParam);
}

// Either hides the control or turns it into a link. An already attached link is not subclassed
// again, since one window object can hold only one window at a time.
void CRvWebLogDlg::ShowLink(CLink& link, int id, const std::string& address) {
  CWnd* control = GetDlgItem(id);
  if (!control) return;
  if (address.empty()) {
    control->ShowWindow(SW_HIDE);
    return;
  }
  // Its own text stays the link's text; the skin's link settings give the
  // look (a skin without them keeps the link's standard look).
  if (!link.GetSafeHwnd()) link.SubclassDlgItem(static_cast<UINT>(id), this);
  link.Configure("TessoURLCtrl.ini", "TESSO_URL_CTRL_WLB_ACCOUNT", nullptr);
}

// The same four lines serve both directions, dx telling which: fields to controls at the start,
// controls to fields when the input is taken. The check marks arrive as integers, 0 for clear and
// 1 for set.
void CRvWebLogDlg::DoDataExchange(CDataExchange* dx) {
  CRVTessoDialog::DoDataExchange(dx);
  DDX_Text(dx, kLoginId, m_login);
  DDX_Text(dx, kPasswordId, m_password);
  DDX_Check(dx, kDefaultId, m_alwaysUse);
  DDX_Check(dx, kSavePasswordId, m_savePassword);
}

BOOL CRvWebLogDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  // STN_CLICKED is 0, a code that button clicks share, so the ids must be tested too. Without an
  // opener or an address the click does nothing, yet it still counts as handled.
  if (HIWORD(static_cast<DWORD>(wParam)) == STN_CLICKED && (id == kRecoveryLinkId || id == kRegisterLinkId)) {
    const std::string& address = id == kRecoveryLinkId ? m_recoveryAddress : m_registrationAddress;
    if (m_opener && !address.empty()) m_opener(address);
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}
