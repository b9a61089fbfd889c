/*
 * Runs CSmtpSession and the crash report mail built on it against a local server from SmtpSink.
 * The server is a separate process that writes accepted messages to a file, so the tests compare
 * what arrived with what was sent. Each test makes its temporary folder before the sink, which
 * puts its files there and is destroyed first. Crash report tests also write a log file and answer
 * the consent question through a scripted prompt.
 */
#include "foundation/mail/CSmtpSession.h"

#include <chrono>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/crash/CrashReport.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "foundation/mail/COutgoingMail.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/mail/CrashMail.h"
#include "foundation/settings/CDynamicRegistryBase.h"
#include "platform/files/FileApi.h"
#include "tests/foundation/mail/SmtpSink.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::SmtpSink;

// Holds the lines that SMTP transfer could damage: a single period, which would end the message
// early, lines starting with one or two periods, and a last line without a break.
constexpr char kReport[] =
    "\r\n\r\n-----\r\nLumira build:466\r\n.\r\n.hidden line\r\n..two dots\r\nlast line without break";

// Replaces an earlier log with the given text. The length leaves out the closing NUL, so the file
// ends exactly where the text does. A failed ASSERT leaves only this function, and the calling
// test goes on.
void WriteCrashLog(const char* text) {
  HANDLE file = CreateFile(MSJExceptionHandler::GetCrashLogPath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
  CloseHandle(file);
  ForgetCrashLogText();
}

// Stands in for the user: gives a fixed answer and keeps the report and the result text it was
// shown. Either string stays empty if its method was not called.
class Prompt final : public ICrashReportPrompt {
 public:
  explicit Prompt(bool agree) : agree_(agree) {}
  bool AskToSend(const CString& report) override {
    asked = report.GetString();
    return agree_;
  }
  void ShowResult(const CString& text) override { result = text.GetString(); }
  std::string asked;
  std::string result;

 private:
  bool agree_;
};

// Sets no user or password, so the mail goes out without a login. The sink must be ready first, as
// its port is 0 until then.
TCrashMailSettings SettingsFor(const SmtpSink& sink) {
  TCrashMailSettings settings;
  settings.server = "127.0.0.1";
  settings.port = sink.Port();
  settings.address = "crash@example.org";
  settings.timeoutMs = 10000;
  return settings;
}

}  // namespace

TEST(CSmtpSessionTest, CrashMailReachesTheServerOnlyAfterTheUserAgrees) {
  lumira::test::TempDir dir;
  SmtpSink sink(dir.path().string(), SmtpSink::Mode::Plain);
  ASSERT_TRUE(sink.Ready()) << "aiosmtpd did not start";
  MSJExceptionHandler handler;
  WriteCrashLog(kReport);
  ASSERT_TRUE(HasUnsentCrashReport());

  Prompt declines(false);
  // Declining must keep the log, because the second offer below works on the same file.
  EXPECT_FALSE(OfferUnsentCrashReport(declines, SettingsFor(sink)));
  EXPECT_NE(declines.asked.find("build:466"), std::string::npos);
  // The sink creates its file with the first message, and a missing file reads as an empty string.
  EXPECT_EQ(sink.Received(), "") << "nothing leaves without consent";
  EXPECT_TRUE(HasUnsentCrashReport());

  Prompt agrees(true);
  EXPECT_TRUE(OfferUnsentCrashReport(agrees, SettingsFor(sink)));
  EXPECT_EQ(agrees.result, "Error report was sent successfully.");
  EXPECT_FALSE(HasUnsentCrashReport()) << "a sent log is deleted";
  const std::string received = sink.Received();
  // The report address serves as both sender and recipient. The sink writes these three lines
  // itself from the SMTP envelope, so they do not depend on the mail header.
  EXPECT_NE(received.find("FROM crash@example.org\nTO crash@example.org\nTLS False\n"), std::string::npos)
      << received;
  EXPECT_NE(received.find("Subject: Crashlog: Lumira ver:1.0\r\n"), std::string::npos);
  // The server removes the transparency dots: the lines arrive as written.
  EXPECT_NE(received.find("\r\n.\r\n.hidden line\r\n..two dots\r\nlast line without break\r\n<<END>>"),
            std::string::npos)
      << received;
}

TEST(CSmtpSessionTest, StartTlsWhenTheServerOffersIt) {
  lumira::test::TempDir dir;
  SmtpSink sink(dir.path().string(), SmtpSink::Mode::StartTls);
  ASSERT_TRUE(sink.Ready()) << "aiosmtpd did not start";
  COutgoingMail mail;
  mail.SetFrom("crash@example.org");
  mail.AddRecipient("crash@example.org", "");
  mail.SetSubject("secured");
  mail.SetBody("over TLS\r\n");
  ASSERT_TRUE(mail.Prepare());

  // The certificate is made by the sink for this run and signed by itself, so a session that was
  // not told about it has no reason to accept it. The attempt must fail and not fall back to
  // sending in plain text.
  CSmtpSession untrusted("127.0.0.1", sink.Port());
  untrusted.SetTimeout(10000);
  EXPECT_FALSE(untrusted.SendMessage(mail)) << "a certificate nobody trusts is refused";
  EXPECT_EQ(untrusted.GetLastError(nullptr), CSmtpSession::kTlsFailed);

  // A new session with the certificate file as its trust source. The mail is the one from the
  // failed attempt and needs no second Prepare.
  CSmtpSession session("127.0.0.1", sink.Port());
  session.SetTimeout(10000);
  session.SetTrustedCertificates(sink.Certificate().c_str());
  ASSERT_TRUE(session.Connect());
  EXPECT_TRUE(session.IsTls());
  EXPECT_TRUE(session.Transmit(mail));
  EXPECT_TRUE(session.Disconnect());
  EXPECT_NE(sink.Received().find("TLS True\n"), std::string::npos) << sink.Received();
}

TEST(CSmtpSessionTest, AccountIsNeverUsedWithoutEncryption) {
  lumira::test::TempDir dir;
  SmtpSink sink(dir.path().string(), SmtpSink::Mode::Plain);
  ASSERT_TRUE(sink.Ready());
  CSmtpSession session("127.0.0.1", sink.Port());
  session.SetAccount("ann", "secret-password");
  // The plain sink offers no STARTTLS, so with an account set the connection itself has to fail,
  // although the same server takes mail without a login.
  EXPECT_FALSE(session.Connect());
  CString text;
  EXPECT_EQ(session.GetLastError(&text), CSmtpSession::kAuthFailed);
  // The error text may end up in front of a user or in a log, so no part of the password may
  // appear in it.
  EXPECT_EQ(std::string(text.GetString()).find("secret"), std::string::npos);
}

TEST(CSmtpSessionTest, FailuresOfTheConnection) {
  lumira::test::TempDir dir;
  SmtpSink silent(dir.path().string(), SmtpSink::Mode::Silent);
  ASSERT_TRUE(silent.Ready());
  CSmtpSession session("127.0.0.1", silent.Port());
  session.SetTimeout(300);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(session.Connect());
  // The limit is far above the 300 ms timeout, so a slow machine does not fail the test but an
  // endless wait does.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "a silent server cannot hang us";
  CString text;
  EXPECT_EQ(session.GetLastError(&text), CSmtpSession::kNoResponse);
  EXPECT_STREQ(text.GetString(), "Server didn't respond.");

  COutgoingMail mail;
  // The mail is empty and unprepared, yet the status is about the connection, which shows which of
  // the two is reported.
  EXPECT_FALSE(session.Transmit(mail));
  EXPECT_EQ(session.GetLastError(&text), CSmtpSession::kNotConnected);
  EXPECT_STREQ(text.GetString(), "Must be connected");

  // Nothing is expected to listen on port 1 of the local machine, so connecting fails at once.
  // That gives kConnect, unlike the silent server, which accepts and then times out.
  CSmtpSession nobody("127.0.0.1", 1);
  EXPECT_FALSE(nobody.Connect());
  EXPECT_EQ(nobody.GetLastError(nullptr), CSmtpSession::kConnect);

  // Untouched settings name no server. The failure must still give a text that can be shown to the
  // user.
  TCrashMailSettings unset;
  CString result;
  EXPECT_FALSE(SendCrashReport(unset, result));
  EXPECT_STREQ(result.GetString(), "Error report could not be sent.");
}

TEST(CSmtpSessionTest, CrashMailSettingsComeFromTheProgramSettings) {
  const struct {
    const char* what;
    const char* port;
    const char* timeout;
    UINT expectedPort;
    DWORD expectedTimeout;
  } cases[] = {
      {"values as set", "587", "5000", 587, 5000},
      {"values out of range fall back to the defaults", "70000", "-5", 25, 30000},
  };
  for (const auto& c : cases) {
    CRVIniFile file;
    GetConfigurationManager()->GetProgramSettings(file);
    ASSERT_TRUE(file.IsOpen());
    file.WriteString("CrashGuard", "MailServer", "mail.example.org");
    file.WriteString("CrashGuard", "MailPort", c.port);
    file.WriteString("CrashGuard", "ReportAddress", "crash@example.org");
    file.WriteString("CrashGuard", "MailUser", "reporter");
    file.WriteString("CrashGuard", "MailTimeout", c.timeout);
    CDynamicRegistryBase::LoadAll();
    const TCrashMailSettings settings = GetCrashMailSettings();
    EXPECT_STREQ(settings.server.GetString(), "mail.example.org") << c.what;
    EXPECT_EQ(settings.port, c.expectedPort) << c.what;
    EXPECT_STREQ(settings.address.GetString(), "crash@example.org") << c.what;
    EXPECT_STREQ(settings.user.GetString(), "reporter") << c.what;
    // The password field stays empty even though a user name is configured.
    EXPECT_TRUE(settings.password.IsEmpty()) << "never a setting";
    EXPECT_EQ(settings.timeoutMs, c.expectedTimeout) << c.what;
  }
}
