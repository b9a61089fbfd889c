/*
 * Checks what COutgoingMail hands to an SMTP session: the body as it goes over the wire and the
 * header as text. Each test fills a mail through its setters, calls Prepare, and only then reads
 * GetBody or GetHeader. Refused input shows up as a false result from Prepare, so the tests on bad
 * addresses and subjects need no server.
 */
#include "foundation/mail/COutgoingMail.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Sender and recipient are filled in because Prepare refuses a mail without a recipient. A failed
// Prepare is reported but does not stop the caller, which still gets a body to compare.
std::string PreparedBody(const char* body) {
  COutgoingMail mail;
  mail.SetFrom("crash@example.org");
  mail.AddRecipient("crash@example.org", "");
  mail.SetBody(body);
  EXPECT_TRUE(mail.Prepare());
  return mail.GetBody().GetString();
}

}  // namespace

TEST(COutgoingMailTest, BodyIsReadyForTheWire) {
  const struct {
    const char* body;
    const char* wire;
    const char* what;
  } cases[] = {
      {"a\r\n.\r\nb\r\n", "a\r\n..\r\nb\r\n", "a line of a single period"},
      {".first\r\nx", "..first\r\nx\r\n", "first line with a period, no final line break"},
      {"x\n.y\n", "x\r\n..y\r\n", "bare line feeds become CRLF"},
      {"..two\r\n", "...two\r\n", "every leading period gets one more"},
      {"", "", "empty body"},
  };
  for (const auto& c : cases) EXPECT_EQ(PreparedBody(c.body), c.wire) << c.what;

  const std::string longLine(2500, 'x');
  const std::string wire = PreparedBody(longLine.c_str());
  size_t start = 0, longest = 0;
  // Measures the text between one CRLF and the next, without the CRLF itself. Text after the last
  // CRLF is not measured here; the size check below accounts for it.
  for (size_t end; (end = wire.find("\r\n", start)) != std::string::npos; start = end + 2) {
    longest = std::max(longest, end - start);
  }
  EXPECT_LE(longest, 998u) << "RFC 5322 line limit";
  // 2500 characters need at least three lines of up to 998, such as 998 + 998 + 504. Each ends in
  // a two-byte CRLF, so the wire text has 2506 bytes and no character is lost.
  EXPECT_EQ(wire.size(), longLine.size() + 3 * 2);
}

TEST(COutgoingMailTest, HeaderFollowsTheMessageSyntax) {
  COutgoingMail mail;
  mail.SetFrom("crash@example.org");
  mail.SetSubject("Crashlog: Lumira ver:1.0");
  // The same object is prepared again further down, so a failed Prepare must leave it usable.
  EXPECT_FALSE(mail.Prepare()) << "no recipient, no mail";
  EXPECT_FALSE(mail.AddRecipient("", "nobody"));
  EXPECT_TRUE(mail.AddRecipient("ann@example.org", ""));
  EXPECT_TRUE(mail.AddRecipient("bob@example.org", "Bob \"B\" Smith"));
  ASSERT_TRUE(mail.Prepare());
  const std::string header = mail.GetHeader().GetString();
  EXPECT_EQ(header.rfind("Date: ", 0), 0u);
  EXPECT_NE(header.find("\r\nFrom: <crash@example.org>\r\n"), std::string::npos);
  // A recipient without a name is shown under the address itself. The second one goes on a folded
  // line that starts with a blank, and quotes inside a name get a backslash.
  EXPECT_NE(header.find("To: \"ann@example.org\" <ann@example.org>,\r\n \"Bob \\\"B\\\" Smith\" <bob@example.org>\r\n"),
            std::string::npos)
      << header;
  EXPECT_NE(header.find("Subject: Crashlog: Lumira ver:1.0\r\n"), std::string::npos);
  EXPECT_EQ(header.substr(header.size() - 4), "\r\n\r\n");
  // Day, date, time and a numeric zone: "Wed, 16 Dec 2026 21:05:09 +0000".
  const std::string date = header.substr(6, header.find("\r\n") - 6);
  EXPECT_EQ(date[3], ',');
  EXPECT_TRUE(date[date.size() - 5] == '+' || date[date.size() - 5] == '-') << date;
}

TEST(COutgoingMailTest, NothingFromOutsideCanChangeTheHeader) {
  const struct {
    const char* from;
    const char* to;
    const char* subject;
    const char* what;
  } cases[] = {
      {"a@example.org", "b@example.org", "x\r\nBcc: evil@example.org", "line break in the subject"},
      {"a@example.org\r\nRCPT TO:<x@y>", "b@example.org", "s", "line break in the sender"},
      {"a@example.org", "b@example.org> <evil@example.org", "s", "angle brackets in a recipient"},
      {"a b@example.org", "b@example.org", "s", "blank in an address"},
      {"no-at-sign", "b@example.org", "s", "not an address"},
  };
  for (const auto& c : cases) {
    COutgoingMail mail;
    mail.SetFrom(c.from);
    // The result is ignored on purpose: whether the bad address is turned down here or later,
    // Prepare has to fail.
    mail.AddRecipient(c.to, "");
    mail.SetSubject(c.subject);
    EXPECT_FALSE(mail.Prepare()) << c.what;
  }
  COutgoingMail mail;
  mail.SetFrom("a@example.org");
  mail.AddRecipient("b@example.org", "");
  mail.SetSubject("Fehlerbericht \xC3\xBC");
  ASSERT_TRUE(mail.Prepare());
  EXPECT_NE(std::string(mail.GetHeader().GetString()).find("Subject: =?UTF-8?B?"), std::string::npos);
}
