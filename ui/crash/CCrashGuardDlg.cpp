#include "ui/crash/CCrashGuardDlg.h"

#include <utility>

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/crash/CCrashReportDlg.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

lumira::user::DialogItemDescription CrashGuardText(int id, short y, short cy, const char* text) {
  return TemplateItem("Static", WS_VISIBLE | SS_LEFT, 7, y, 325, cy, id, text);
}

lumira::user::DialogItemDescription Button(int id, DWORD style, short x, short cx, const char* title) {
  return TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | style, x, 132, cx, 14, id, title);
}

// The template, unless the program's resources bring their own.
void EnsureCrashGuardTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CCrashGuardDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 339, d.cy = 153;
  d.title = "Crash Guard";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      CrashGuardText(CCrashGuardDlg::kIntroTextId, 7, 26,
           "An error occurred when executing the application. You can try to continue using the application, "
           "but it is recommended that you restart."),
      CrashGuardText(CCrashGuardDlg::kFailureTextId, 38, 60, "Error report"),
      CrashGuardText(CCrashGuardDlg::kSendTextId, 104, 18,
           "You can help us analyze the error by sending us the error report via email"),
      Button(CCrashGuardDlg::kViewReportId, 0, 7, 70, "View error report"),
      Button(CCrashGuardDlg::kSendReportId, 0, 81, 100, "Send error report to Tavik"),
      Button(CCrashGuardDlg::kContinueId, 0, 185, 70, "Continue program"),
      Button(IDOK, BS_DEFPUSHBUTTON, 262, 70, "Close program"),
  };
  table.Register(ResourceTable::Kind::Dialog, CCrashGuardDlg::kTemplateId, d.Build());
}

}  // namespace

CCrashGuardDlg::CCrashGuardDlg(const CString& failure, Sender sender)
    : CTessoDlg(kTemplateId, nullptr), m_failure(failure), m_sender(std::move(sender)) {
  EnsureCrashGuardTemplate();
}

BOOL CCrashGuardDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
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

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_crash_CCrashGuardDlg();
void DialogTemplateBuilder_ui_crash_CCrashGuardDlg() { EnsureCrashGuardTemplate(); }
