#pragma once
// Tells the user that the program failed and offers the report: view it,
// mail it (the dialog stays open) or close. A faulted program is never
// continued, so "Continue program" stays unavailable.

#include <functional>

#include "platform/base/CString.h"
#include "ui/dialogs/CTessoDlg.h"

class CCrashGuardDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1418;
  static constexpr int kIntroTextId = 4561;
  static constexpr int kFailureTextId = 6231;
  static constexpr int kSendTextId = 6228;
  static constexpr int kViewReportId = 6230;
  static constexpr int kSendReportId = 6229;
  static constexpr int kContinueId = 6227;

  // Mails the report and gives the text for the user; false when it was
  // not sent.
  using Sender = std::function<bool(CString& result)>;

  // `failure` replaces the "Error report" line when not empty.
  CCrashGuardDlg(const CString& failure, Sender sender);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Shows the mail's result; a message box unless a test looks instead.
  virtual void ShowSendResult(const CString& text);

 private:
  CString m_failure;
  Sender m_sender;
};
