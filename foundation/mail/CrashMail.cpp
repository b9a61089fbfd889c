/*
 * Mails the crash log to the configured report mailbox and deletes it once the server has accepted
 * it. OfferUnsentCrashReport looks for a log, asks the user through the prompt and passes on to
 * SendCrashReport, which can also be called directly. After a refusal or a failure the log file
 * stays, so it can be offered again.
 */
#include "foundation/mail/CrashMail.h"

#include "foundation/crash/CrashReport.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "foundation/mail/COutgoingMail.h"
#include "foundation/mail/CSmtpSession.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegInt.h"
#include "platform/files/FileApi.h"

namespace {

CRegCString g_mailServer("CrashGuard", "MailServer", "", 0);
CRegInt g_mailPort("CrashGuard", "MailPort", 25, 0);
CRegCString g_reportAddress("CrashGuard", "ReportAddress", "", 0);
CRegCString g_mailUser("CrashGuard", "MailUser", "", 0);
CRegInt g_mailTimeout("CrashGuard", "MailTimeout", 30000, 0);
CRegCString g_mailCertificates("CrashGuard", "MailCertificates", "", 0);

CString LoadedText(UINT id, LPCSTR fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

}  // namespace

// The password stays empty here; the caller fills it in before sending if a user is set.
TCrashMailSettings GetCrashMailSettings() {
  TCrashMailSettings settings;
  settings.server = g_mailServer;
  // A port outside the range or a time-out below zero falls back to the
  // defaults instead of reaching the socket.
  settings.port = g_mailPort > 0 && g_mailPort <= 65535 ? static_cast<UINT>(g_mailPort.GetValue()) : 25;
  settings.address = g_reportAddress;
  settings.user = g_mailUser;
  // Zero falls back to 30000 as well.
  settings.timeoutMs = g_mailTimeout > 0 ? static_cast<DWORD>(g_mailTimeout.GetValue()) : 30000;
  settings.trustedCertificates = g_mailCertificates;
  return settings;
}

bool HasUnsentCrashReport() {
  LPCSTR path = MSJExceptionHandler::GetCrashLogPath();
  if (!path || !*path) return false;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Both halves count: a size of exactly 4 GiB has a low half of zero.
  return GetFileAttributesEx(path, GetFileExInfoStandard, &data) && (data.nFileSizeLow || data.nFileSizeHigh);
}

bool OfferUnsentCrashReport(ICrashReportPrompt& prompt, const TCrashMailSettings& settings) {
  if (!HasUnsentCrashReport() || !ReadCrashLog()) return false;
  // Once the user has agreed, ShowResult is called for success and failure alike; a refusal ends
  // without it.
  if (!prompt.AskToSend(GetCrashLogText())) return false;
  CString result;
  const bool sent = SendCrashReport(settings, result);
  prompt.ShowResult(result);
  return sent;
}

bool SendCrashReport(const TCrashMailSettings& settings, CString& result) {
  // Set before the first check, so that every early return leaves a failure text for the user.
  result = LoadedText(64406, "Error report could not be sent.");
  if (settings.server.IsEmpty() || settings.address.IsEmpty()) return false;
  CSmtpSession session(settings.server.GetString(), settings.port);
  session.SetTimeout(settings.timeoutMs);
  session.SetAccount(settings.user.GetString(), settings.password.GetString());
  session.SetTrustedCertificates(settings.trustedCertificates.GetString());
  COutgoingMail mail;
  mail.SetFrom(settings.address.GetString());
  CString subject;
  subject.Format("Crashlog: %s ver:%s", LoadedText(64404, "Lumira").GetString(), "1.0");
  mail.SetSubject(subject.GetString());
  mail.AddRecipient(settings.address.GetString(), settings.address.GetString());
  // Read again here, since a direct caller may not have loaded the log.
  if (!ReadCrashLog() || !*GetCrashLogText()) return false;
  mail.SetBody(GetCrashLogText());
  if (!mail.Prepare() || !session.SendMessage(mail)) {
    CString reason;
    session.GetLastError(&reason);
    // If Prepare refused the mail, the session was never used and its text is still "OK", so no
    // reason is added.
    if (!reason.IsEmpty() && !(reason == "OK")) result += "\n" + reason;
    return false;
  }
  // Reached only after the server took the message; deleting earlier would lose the report on a
  // failed send.
  DeleteFile(MSJExceptionHandler::GetCrashLogPath());
  ForgetCrashLogText();
  result = LoadedText(64407, "Error report was sent successfully.");
  return true;
}
