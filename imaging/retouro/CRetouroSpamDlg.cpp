/*
 * Fills a notice with strings the caller sets before opening it, and records the check box as it
 * is clicked. The strings go into the controls once, at initialisation, so changing them later
 * does not alter an open dialog.
 */
#include "imaging/retouro/CRetouroSpamDlg.h"

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
using Dlg = CRetouroSpamDlg;

}  // namespace

CRetouroSpamDlg::CRetouroSpamDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  SetHelpName("RetouroSpam");
}

void CRetouroSpamDlg::RegisterControls() {
  RegisterControl("IDC_STC_TITLE", kTitleId, nullptr, nullptr);
  RegisterControl("IDC_STC_TITLE2", kTitle2Id, nullptr, nullptr);
  RegisterControl("IDC_STC_BODY", kBodyId, nullptr, nullptr);
  RegisterControl("IDC_STC_BODY2", kBody2Id, nullptr, nullptr);
  RegisterControl("IDC_CHK_DONTSHOW", kDontShowId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
}

BOOL CRetouroSpamDlg::OnInitDialog() {
  const BOOL result = CRVTessoDialog::OnInitDialog();
  const struct {
    int id;
    // A reference, so the table copies no text; it lives only for this call.
    const std::string& text;
  } texts[] = {{kTitleId, title}, {kTitle2Id, title2}, {kBodyId, body}, {kBody2Id, body2},
               {IDOK, okText},    {IDCANCEL, cancelText}};
  for (const auto& t : texts) {
    if (CWnd* item = GetDlgItem(t.id)) {
      item->SetWindowText(t.text.c_str());
      item->ShowWindow(SW_SHOW);
    }
  }
  return result;
}

BOOL CRetouroSpamDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Read at the click, while the control still exists; without a click dontShowAgain keeps the
  // value it had before the dialog opened.
  if (LOWORD(wParam) == kDontShowId && HIWORD(wParam) == BN_CLICKED)
    dontShowAgain = IsDlgButtonChecked(kDontShowId) == BST_CHECKED ? 1 : 0;
  return CRVTessoDialog::OnCommand(wParam, lParam);
}
