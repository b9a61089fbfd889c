#pragma once
// Mailing the crash log, only ever after the user has agreed. At the next
// start after a fault the program shows the "Crash Guard" dialog, whose
// send button calls SendCrashReport; ICrashReportPrompt serves callers
// that ask a plain yes or no instead.

#include "platform/base/CString.h"

// The mail server, its port, the report mailbox (recipient and sender) and
// an optional account are deployment settings.
struct TCrashMailSettings {
  CString server;
  UINT port = 25;
  CString address;
  CString user;
  CString password;
  CString trustedCertificates;  // a CA file in place of the system's, for tests and private servers
  DWORD timeoutMs = 30000;
};

class ICrashReportPrompt {
 public:
  // Shows the failure and the report; true when the user agrees to send it.
  virtual bool AskToSend(const CString& report) = 0;
  // "Error report was sent successfully." or why it was not.
  virtual void ShowResult(const CString& text) = 0;

 protected:
  ~ICrashReportPrompt() = default;
};

// The settings as loaded with the program's settings (section "CrashGuard":
// MailServer, MailPort, ReportAddress, MailUser, MailTimeout and
// MailCertificates). The account's password is never kept among the
// settings: whoever holds it in the user's secret store fills it in.
TCrashMailSettings GetCrashMailSettings();

// Whether Crash.log holds a report that was not sent.
bool HasUnsentCrashReport();
// Asks through the prompt when a report waits; sends it when the user
// agrees. True when a report was sent.
bool OfferUnsentCrashReport(ICrashReportPrompt& prompt, const TCrashMailSettings& settings);
// Mails the crash log; on success the log is deleted. `result` receives the
// text for the user.
bool SendCrashReport(const TCrashMailSettings& settings, CString& result);
