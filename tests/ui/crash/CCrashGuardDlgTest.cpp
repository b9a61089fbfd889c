/*
 * Runs the crash question and the crash report as real modal dialogs. Each test sets onShown,
 * which reads the controls and clicks a button while the dialog is open, and then checks what
 * DoModal returned. Variables captured by reference carry the texts and states out, since the
 * controls are gone once the modal loop ends. The question gets its sending step as a callback,
 * while the report takes its text from the crash log file.
 */
#include "ui/crash/CCrashGuardDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/crash/CrashReport.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "platform/files/FileApi.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/crash/CCrashReportDlg.h"

namespace {

class Guard : public ui_test::ScriptedBox<CCrashGuardDlg> {
 public:
  using ScriptedBox::ScriptedBox;
  // Collects each result, so both the number of reports and their wording can be checked after the
  // dialog has closed.
  void ShowSendResult(const CString& text) override { results.push_back(text); }
  std::vector<CString> results;
};

TEST(CCrashGuardDlg, SendsWhileOpenAndNeverContinues) {
  int sends = 0;
  Guard guard("Failure in module lumira", [&](CString& result) {
    ++sends;
    result = "Error report was sent successfully.";
    return true;
  });
  CString caption, failure;
  // Each flag starts at the value its check rejects, so a callback that never ran cannot pass the
  // test.
  BOOL continueEnabled = TRUE, openAfterSend = FALSE, openAfterContinue = FALSE;
  guard.onShown = [&](CCrashGuardDlg& self) {
    self.GetWindowText(caption);
    self.GetDlgItemText(CCrashGuardDlg::kFailureTextId, failure);
    continueEnabled = self.GetDlgItem(CCrashGuardDlg::kContinueId)->IsWindowEnabled();
    ::SendMessage(self.GetDlgItem(CCrashGuardDlg::kSendReportId)->m_hWnd, BM_CLICK, 0, 0);
    // The click is sent and not posted, so its handler has finished by now and the window's
    // existence tells whether sending closed the dialog.
    openAfterSend = ::IsWindow(self.m_hWnd);
    // A command past the disabled button does not resume the program.
    self.SendMessage(WM_COMMAND, CCrashGuardDlg::kContinueId, 0);
    openAfterContinue = ::IsWindow(self.m_hWnd);
    ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
  };
  EXPECT_EQ(guard.DoModal(), IDOK);
  EXPECT_EQ(caption, CString("Crash Guard"));
  EXPECT_EQ(failure, CString("Failure in module lumira"));
  EXPECT_FALSE(continueEnabled);
  EXPECT_EQ(sends, 1);
  ASSERT_EQ(guard.results.size(), 1u);
  EXPECT_EQ(guard.results[0], CString("Error report was sent successfully."));
  EXPECT_TRUE(openAfterSend) << "sending leaves the dialog open";
  EXPECT_TRUE(openAfterContinue);
}

TEST(CCrashReportDlg, ShowsTheCrashLog) {
  MSJExceptionHandler handler;
  const char* kLog = "Failure in module lumira\r\nCall stack:\r\n";
  // CREATE_ALWAYS empties an older log. The file is opened without sharing, so it has to be closed
  // before the dialog reads it.
  HANDLE file = CreateFile(MSJExceptionHandler::GetCrashLogPath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // The terminating zero is not written, so the file holds just the characters the dialog is
  // expected to show.
  WriteFile(file, kLog, static_cast<DWORD>(std::strlen(kLog)), &written, nullptr);
  CloseHandle(file);
  ForgetCrashLogText();

  ui_test::ScriptedBox<CCrashReportDlg> report;
  CString caption, text;
  report.onShown = [&](CCrashReportDlg& self) {
    self.GetWindowText(caption);
    self.GetDlgItemText(CCrashReportDlg::kReportTextId, text);
    ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
  };
  EXPECT_EQ(report.DoModal(), IDOK);
  EXPECT_EQ(caption, CString("Error report"));
  EXPECT_EQ(text, CString(kLog));
  ForgetCrashLogText();
}

}  // namespace
