/*
 * Fills in the failure text, disables the continue button and routes the two report buttons.
 * Viewing opens a nested modal dialog; sending goes through the callback given to the constructor
 * and then ShowSendResult. Other commands fall through to the base dialog.
 */
#include "ui/crash/CCrashGuardDlg.h"

#include <utility>

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/crash/CCrashReportDlg.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CCrashGuardDlg::CCrashGuardDlg(const CString& failure, Sender sender)
    : CTessoDlg(kTemplateId, nullptr), m_failure(failure), m_sender(std::move(sender)) {
}

BOOL CCrashGuardDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // An empty failure leaves the template's own text in place.
  if (!m_failure.IsEmpty()) SetDlgItemText(kFailureTextId, m_failure);
  if (CWnd* proceed = GetDlgItem(kContinueId)) proceed->EnableWindow(FALSE);
  return TRUE;
}

BOOL CCrashGuardDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kViewReportId: {
      CCrashReportDlg report;
      report.DoModal();
      return TRUE;
    }
    case kSendReportId: {
      CString result;
      // The returned flag is not used: `result` is shown whether the mail went out or not, and
      // stays empty when no sender was given.
      if (m_sender) m_sender(result);
      ShowSendResult(result);
      return TRUE;
    }
    case kContinueId:
      // Reached only by a message sent past the disabled button.
      return TRUE;
    default:
      return CTessoDlg::OnCommand(wParam, lParam);
  }
}

void CCrashGuardDlg::ShowSendResult(const CString& text) {
  ::MessageBox(nullptr, text, "Crash Guard Mail", MB_OK);
}
