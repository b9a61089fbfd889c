// Replies a real mail server seldom gives on demand: a server played by the
// test, one connection, one scripted answer per command.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/mail/COutgoingMail.h"
#include "foundation/mail/CSmtpSession.h"

namespace {

// Takes one client on a background thread and plays the server side. The thread writes commands_,
// sawClose_ and delivered_ without a lock, so the accessors join it before they read. They
// therefore block until the client's connection has ended, and a test must let the session hang up
// before it asks. Port stays 0 when the socket could not be set up, which is why the tests assert
// it first.
class ScriptedServer {
 public:
  // `answer` gets each command line (without CRLF; "<DATA>" for a whole
  // message) and returns the reply to send, CRLF included.
  ScriptedServer(std::string greeting, std::function<std::string(const std::string&)> answer)
      : greeting_(std::move(greeting)), answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. As the socket listens before the thread starts, a client may connect before accept is
    // reached.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    // Started in the constructor body, after the members declared below thread_ have been
    // initialised as well.
    thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedServer() {
    // Wakes an accept that is still waiting because no client came; without it the join would
    // hang. The descriptor is closed only after the join, when the thread can no longer use it.
    shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  UINT Port() const { return port_; }
  // What the client sent, once the connection has ended.
  std::vector<std::string> Commands() {
    if (thread_.joinable()) thread_.join();
    return commands_;
  }
  // Bytes of replies (greeting included) the server got rid of.
  size_t Delivered() {
    if (thread_.joinable()) thread_.join();
    return delivered_;
  }
  // Whether the client closed its side.
  bool SawClose() {
    if (thread_.joinable()) thread_.join();
    return sawClose_;
  }

 private:
  void Serve() {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    Send(client, greeting_);
    std::string pending, message;
    bool inData = false;
    char buffer[1024];
    for (;;) {
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) {
        // Zero means the client closed its side in an orderly way. A negative result is an error
        // and leaves the flag false.
        sawClose_ = got == 0;
        break;
      }
      // One recv can hold half a line or several lines, so the rest of an unfinished line stays in
      // pending until its CRLF arrives.
      pending.append(buffer, static_cast<size_t>(got));
      for (size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        if (inData) {
          // Message lines are dropped up to the single period that ends the message. A period line
          // of the text itself arrives as \"..\" and does not match.
          if (line != ".") continue;
          inData = false;
          commands_.push_back("<DATA>");
          Send(client, answer_("<DATA>"));
          continue;
        }
        commands_.push_back(line);
        const std::string reply = answer_(line);
        // Only a 354 reply switches to message text. If DATA is refused, the next line is again
        // read as a command.
        if (line == "DATA" && reply.rfind("354", 0) == 0) inData = true;
        Send(client, reply);
      }
    }
    close(client);
  }
  // In chunks, counting what the client took, so that a client that hangs
  // up in the middle of a long reply shows how far it read.
  void Send(int client, const std::string& text) {
    constexpr size_t kChunk = 64 * 1024;
    for (size_t at = 0; at < text.size();) {
      // Without MSG_NOSIGNAL, writing to a client that has hung up would raise SIGPIPE and end the
      // whole test program.
      const ssize_t sent = send(client, text.data() + at, std::min(kChunk, text.size() - at), MSG_NOSIGNAL);
      if (sent <= 0) return;
      at += static_cast<size_t>(sent);
      // Counts what the kernel took, including bytes still waiting in socket buffers, so it is an
      // upper bound for what the client read.
      delivered_ += static_cast<size_t>(sent);
    }
  }

  std::string greeting_;
  std::function<std::string(const std::string&)> answer_;
  int listener_ = -1;
  UINT port_ = 0;
  std::thread thread_;
  std::vector<std::string> commands_;
  bool sawClose_ = false;
  size_t delivered_ = 0;
};

// A server that accepts everything except what `refuse` names.
std::function<std::string(const std::string&)> Accepting(std::string refused, std::string refusal) {
  // Both strings are captured by value, since the returned function outlives this call.
  return [refused, refusal](const std::string& line) -> std::string {
    // Compares only the start of the line, and before the other rules, so \"RCPT TO:<gone@\"
    // refuses one recipient and \"RCPT\" refuses every one. An empty prefix would match each line,
    // hence the check for it.
    if (!refused.empty() && line.rfind(refused, 0) == 0) return refusal;
    if (line.rfind("EHLO", 0) == 0) return "250 test server\r\n";
    if (line == "DATA") return "354 go ahead\r\n";
    if (line == "QUIT") return "221 bye\r\n";
    return "250 ok\r\n";
  };
}

// The mail comes back unprepared; each test calls Prepare before handing it to a session.
COutgoingMail MailTo(const std::vector<const char*>& recipients) {
  COutgoingMail mail;
  mail.SetFrom("crash@example.org");
  for (const char* to : recipients) mail.AddRecipient(to, "");
  mail.SetSubject("report");
  mail.SetBody("one line\r\n");
  return mail;
}

TEST(CSmtpSessionRepliesTest, AGreetingOtherThan220EndsTheConnection) {
  for (const char* greeting : {"554 no service here\r\n", "421 closing\r\n"}) {
    SCOPED_TRACE(greeting);
    ScriptedServer server(greeting, Accepting("", ""));
    ASSERT_NE(server.Port(), 0u);
    CSmtpSession session("127.0.0.1", server.Port());
    session.SetTimeout(5000);
    EXPECT_FALSE(session.Connect());
    // A refused greeting is reported with the same status as a server that stays silent.
    EXPECT_EQ(session.GetLastError(nullptr), CSmtpSession::kNoResponse);
    // The session object still exists here, so the close must have come from the failed Connect
    // and not from its destructor.
    EXPECT_TRUE(server.SawClose()) << "the socket is closed";
    EXPECT_TRUE(server.Commands().empty()) << "nothing is said after a refused greeting";
  }
}

TEST(CSmtpSessionRepliesTest, AReplyOutsideTheTableFailsWithItsOwnStatus) {
  ScriptedServer server("220 ready\r\n", Accepting("MAIL FROM", "421 shutting down\r\n"));
  ASSERT_NE(server.Port(), 0u);
  CSmtpSession session("127.0.0.1", server.Port());
  session.SetTimeout(5000);
  ASSERT_TRUE(session.Connect());
  COutgoingMail mail = MailTo({"ann@example.org"});
  ASSERT_TRUE(mail.Prepare());
  EXPECT_FALSE(session.Transmit(mail));
  EXPECT_EQ(session.GetLastError(nullptr), CSmtpSession::kUnknownReply);
  // The status only says that the reply was unexpected; the server's own code stays available next
  // to it.
  EXPECT_EQ(session.GetLastReplyCode(), 421);
  session.Disconnect();
}

TEST(CSmtpSessionRepliesTest, ARefusedRecipientDoesNotStopTheOthers) {
  ScriptedServer server("220 ready\r\n", Accepting("RCPT TO:<gone@", "550 no such mailbox\r\n"));
  ASSERT_NE(server.Port(), 0u);
  CSmtpSession session("127.0.0.1", server.Port());
  session.SetTimeout(5000);
  COutgoingMail mail = MailTo({"gone@example.org", "ann@example.org"});
  ASSERT_TRUE(mail.Prepare());
  EXPECT_TRUE(session.SendMessage(mail));
  // SendMessage has connected, sent and hung up by now, so the list is complete and includes the
  // QUIT.
  const std::vector<std::string> commands = server.Commands();
  std::vector<std::string> verbs;
  for (const std::string& c : commands) verbs.push_back(c.substr(0, c.find_first_of(" :")));
  EXPECT_EQ(verbs, (std::vector<std::string>{"EHLO", "MAIL", "RCPT", "RCPT", "DATA", "<DATA>", "QUIT"}));
  // Stops the test before the indexing below if the list is too short; the comparison above only
  // reports a difference.
  ASSERT_EQ(commands.size(), 7u);
  EXPECT_EQ(commands[2], "RCPT TO:<gone@example.org>");
  EXPECT_EQ(commands[3], "RCPT TO:<ann@example.org>");
}

TEST(CSmtpSessionRepliesTest, WithEveryRecipientRefusedNoMessageIsSent) {
  ScriptedServer server("220 ready\r\n", Accepting("RCPT", "550 no such mailbox\r\n"));
  ASSERT_NE(server.Port(), 0u);
  CSmtpSession session("127.0.0.1", server.Port());
  session.SetTimeout(5000);
  COutgoingMail mail = MailTo({"gone@example.org"});
  ASSERT_TRUE(mail.Prepare());
  EXPECT_FALSE(session.SendMessage(mail));
  for (const std::string& c : server.Commands()) EXPECT_NE(c, "DATA");
}

TEST(CSmtpSessionRepliesTest, OverlongRepliesAreRefusedWithoutReadingThemWhole) {
  auto lines = [](size_t count, const std::string& text) {
    std::string reply;
    // Each continuation line takes the text plus six bytes: \"250-\" and CRLF. Reserving ahead
    // spares the largest reply repeated copying while it grows.
    reply.reserve(count * (text.size() + 6));
    for (size_t i = 0; i < count; ++i) reply += "250-" + text + "\r\n";
    return reply + "250 done\r\n";
  };
  constexpr size_t k32MiB = 32u << 20;
  struct Case {
    const char* what;
    std::string reply;
    bool accepted;
  } cases[] = {
      {"a long but real list of extensions", lines(100, "EXTENSION"), true},
      {"more lines than any server sends", lines(600, "x"), false},
      {"more bytes than any server sends", lines(200, std::string(400, 'x')), false},
      {"32 MiB of continuation lines", lines(k32MiB / 8, "abc"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Holding c by reference works because the table outlives the server. The long reply answers
    // MAIL FROM, so Connect succeeds first and the failure belongs to Transmit.
    ScriptedServer server("220 ready\r\n", [&c](const std::string& line) -> std::string {
      if (line.rfind("MAIL FROM", 0) == 0) return c.reply;
      return Accepting("", "")(line);
    });
    ASSERT_NE(server.Port(), 0u);
    CSmtpSession session("127.0.0.1", server.Port());
    session.SetTimeout(5000);
    ASSERT_TRUE(session.Connect());
    COutgoingMail mail = MailTo({"ann@example.org"});
    ASSERT_TRUE(mail.Prepare());
    EXPECT_EQ(session.Transmit(mail), c.accepted);
    if (c.accepted) {
      session.Disconnect();
      continue;
    }
    EXPECT_EQ(session.GetLastError(nullptr), CSmtpSession::kUnknownReply);
    // A second attempt on the same session tells a dropped connection from one that merely failed
    // a command.
    EXPECT_FALSE(session.Transmit(mail));
    EXPECT_EQ(session.GetLastError(nullptr), CSmtpSession::kNotConnected) << "the connection was dropped at once";
    // The kernel's socket buffers hold a few MiB at most; the rest was never read.
    if (c.reply.size() > k32MiB) {
      EXPECT_LT(server.Delivered(), k32MiB / 2);
    }
  }
}

// A NUL byte in the extension lines cuts the stored reply short; the
// session reads what is left and goes on, offering nothing it cannot see.
TEST(CSmtpSessionRepliesTest, ExtensionLinesCutShortByANulByteAreReadSafely) {
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal. As plain C strings these would end at the NUL,
  // and the server would not send the bytes after it.
  const std::string replies[] = {
      "250-x\r\n250\0-STARTTLS\r\n250 OK\r\n"s,   // cut inside the code of a line
      "250-mail\r\n250-\0\r\n250 OK\r\n"s,         // cut right after the dash
      "250-mail\r\n25\0\r\n"s,                      // ends in a refused line
  };
  for (const std::string& reply : replies) {
    SCOPED_TRACE(reply.substr(0, reply.find('\0')));
    ScriptedServer server("220 ready\r\n", Accepting("EHLO", reply));
    ASSERT_NE(server.Port(), 0u);
    CSmtpSession session("127.0.0.1", server.Port());
    session.SetTimeout(5000);
    COutgoingMail mail = MailTo({"ann@example.org"});
    ASSERT_TRUE(mail.Prepare());
    // The result is not checked. What counts is that the session gets through each reply and does
    // not end up encrypted.
    session.SendMessage(mail);
    EXPECT_FALSE(session.IsTls());
  }
}

}  // namespace
