/*
 * Speaks the client side of SMTP over one socket. SendMessage runs Connect, Transmit and
 * Disconnect in that order, and each command goes out through SendText and is answered through
 * GetResponse. Received bytes gather in m_pending, which keeps what lies beyond the current reply
 * for the next one. A reply code of 0 means that no complete reply was read, which callers use to
 * tell a broken conversation from a refusal. Fail drops the connection, while SetError only
 * records a status.
 */
#include "foundation/mail/CSmtpSession.h"

#include <cctype>
#include <cstring>
#include <map>

#include "foundation/codec/CBase64Coder.h"
#include "foundation/mail/COutgoingMail.h"
#include "platform/base/NoCase.h"
#include "platform/diag/SystemInfo.h"

namespace {

// A reply longer than this, in bytes or in lines, is not from an SMTP
// server: the longest real ones (EHLO's list of extensions) hold a few
// dozen short lines.
constexpr size_t kMaxReplyBytes = 64 * 1024;
constexpr size_t kMaxReplyLines = 512;

// GetResponse takes its status text from here; a code missing from the table is recorded as
// kUnknownReply.
const std::map<int, const char*>& ReplyTable() {
  static const std::map<int, const char*> table = {
      {211, "211: System status, or system help reply"},
      {214, "214: Help message"},
      {220, "220: Service ready"},
      {221, "221: Service closing transmission channel"},
      {250, "250: Requested mail action ok, completed"},
      {251, "251: User not local; will forward"},
      {354, "354: Start mail input; end with <CRLF>.<CRLF>"},
      {500, "500: Syntax error, command unrecognized"},
      {501, "501: Syntax error in parameters or arguments"},
      {502, "502: Command not implemented"},
      {503, "503: Bad sequence of commands"},
      {504, "504: Command parameter not implemented"},
      {552, "552: Requested mail action aborted:\tinsufficient system storage"},
      {553, "553: Requested action not taken: mailbox name not allowed"},
      {554, "554: Transaction failed"},
  };
  return table;
}

bool IsDomainName(const char* name) {
  if (!name || !*name || std::strlen(name) > 253) return false;
  for (const char* p = name; *p; ++p) {
    // isalnum is undefined for negative values, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '-' && *p != '.') return false;
  }
  return true;
}

bool StartsWithKeyword(const std::string& line, const char* keyword) {
  const size_t length = std::strlen(keyword);
  // The keyword must be the whole word: "AUTH PLAIN" and "AUTH=PLAIN" match "AUTH", "AUTHX" does
  // not. The size test comes first so that the index stays inside the line.
  return ascii::StartsWithNoCase(line, keyword) &&
         (line.size() == length || line[length] == ' ' || line[length] == '=');
}

}  // namespace

LPCSTR GetSmtpReplyDescription(int code) {
  const auto it = ReplyTable().find(code);
  return it == ReplyTable().end() ? nullptr : it->second;
}

CSmtpSession::CSmtpSession(LPCSTR server, UINT port) : m_nPort(port) {
  AfxSocketInit();
  m_strServer = server ? server : "";
}

CSmtpSession::~CSmtpSession() {
  // Says QUIT, so destruction of a connected session may wait for the server's answer.
  if (m_bConnected) Disconnect();
  std::fill(m_password.begin(), m_password.end(), '\0');
}

void CSmtpSession::SetAccount(LPCSTR user, LPCSTR password) {
  m_strUser = user ? user : "";
  // The old characters are overwritten first, because the assignment may leave them behind in
  // memory.
  std::fill(m_password.begin(), m_password.end(), '\0');
  m_password = password ? password : "";
}

CString CSmtpSession::SetError(int code) {
  m_nStatus = code;
  switch (code) {
    case kSocket: m_strStatus = "Unable to create the socket."; break;
    case kConnect: m_strStatus = "Unable to connect to server"; break;
    case kNoResponse: m_strStatus = "Server didn't respond."; break;
    case kNotConnected: m_strStatus = "Must be connected"; break;
    case kSocketError: m_strStatus = "Socket error"; break;
    case kUnknownReply: m_strStatus = "Unknown smtp response from server."; break;
    case kTlsFailed: m_strStatus = "Secure connection to server failed."; break;
    case kAuthFailed: m_strStatus = "Server refused the account."; break;
    // Other codes, such as the 501 that Transmit sets for a bad sender, keep their number but have
    // no text.
    default: m_strStatus = ""; break;
  }
  return m_strStatus;
}

int CSmtpSession::GetLastError(CString* text) {
  if (text) *text = m_strStatus;
  return m_nStatus;
}

// Ends the session without QUIT. With m_bConnected cleared, a following Disconnect does nothing,
// and unread bytes cannot leak into the next connection.
void CSmtpSession::Fail(int code) {
  SetError(code);
  m_socket.Close();
  m_bConnected = false;
  m_pending.clear();
}

bool CSmtpSession::SendMessage(COutgoingMail& message) {
  if (!Connect()) return false;
  const bool sent = Transmit(message);
  // The result of QUIT is ignored: a message the server has accepted counts as sent even if the
  // goodbye fails.
  Disconnect();
  return sent;
}

bool CSmtpSession::SendText(const CString& text) {
  if (m_socket.Send(text.GetString(), text.GetLength()) == SOCKET_ERROR) {
    SetError(m_socket.GetLastError() == WSAETIMEDOUT ? kNoResponse : kSocketError);
    return false;
  }
  return true;
}

// Takes lines from m_pending and receives more only when no whole line is there. For "250-a", "250
// b" the first line has "-" at index 3 and goes on, the second ends the reply with code 250.
bool CSmtpSession::GetResponse(int expected) {
  m_nReplyCode = 0;
  m_strReply.Empty();
  std::string reply;
  size_t lines = 0;
  // Lines "250-..." continue the reply; "250 ..." (or a bare code) ends it.
  for (;;) {
    const size_t end = m_pending.find("\r\n");
    if (end == std::string::npos) {
      // Bounds a line that never ends; the test further down bounds a reply with endless complete
      // lines.
      if (m_pending.size() > kMaxReplyBytes) {
        Fail(kUnknownReply);
        return false;
      }
      char buffer[1024];
      const int got = m_socket.Receive(buffer, sizeof buffer);
      if (got <= 0) {
        // Zero bytes mean that the server closed the connection, which is reported like a
        // time-out.
        SetError(got == 0 || m_socket.GetLastError() == WSAETIMEDOUT ? kNoResponse : kSocketError);
        return false;
      }
      m_pending.append(buffer, static_cast<size_t>(got));
      continue;
    }
    const std::string line = m_pending.substr(0, end);
    m_pending.erase(0, end + 2);
    reply += line + "\r\n";
    if (reply.size() > kMaxReplyBytes || ++lines > kMaxReplyLines) {
      Fail(kUnknownReply);
      return false;
    }
    // The size test must come first, since the digit tests read the first three characters.
    if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
        !std::isdigit(static_cast<unsigned char>(line[1])) || !std::isdigit(static_cast<unsigned char>(line[2]))) {
      SetError(kUnknownReply);
      m_strReply = reply.c_str();
      return false;
    }
    if (line.size() == 3 || line[3] != '-') {
      m_nReplyCode = std::atoi(line.substr(0, 3).c_str());
      break;
    }
  }
  m_strReply = reply.c_str();
  // A refusal listed in the table, such as 554, also sets the status to 0; the text and the reply
  // code tell it from success.
  if (LPCSTR description = GetSmtpReplyDescription(m_nReplyCode)) {
    m_nStatus = 0;
    m_strStatus = description;
  } else {
    SetError(kUnknownReply);
  }
  // Only the code decides. 235 is not in the table, so it returns true when expected although the
  // status is kUnknownReply.
  return m_nReplyCode == expected;
}

bool CSmtpSession::Hello() {
  char host[256] = "";
  DWORD size = sizeof host;
  CString domain;
  // A computer name without a dot is not a full domain name, so the socket's address literal is
  // used instead.
  if (GetComputerName(host, &size) && IsDomainName(host) && std::strchr(host, '.')) {
    domain = host;
  } else if (!m_socket.GetLocalAddressLiteral(domain)) {
    domain = "localhost";
  }
  // Connect calls this again after the TLS handshake; clearing both flags drops what the server
  // offered before it.
  m_bOffersTls = m_bOffersAuthPlain = false;
  CString command;
  command.Format("EHLO %s\r\n", domain.GetString());
  if (!SendText(command)) return false;
  if (!GetResponse(250)) {
    // With code 0 there was no readable reply, so HELO is not tried. After a successful HELO both
    // flags stay false.
    if (m_nReplyCode == 0) return false;
    command.Format("HELO %s\r\n", domain.GetString());
    return SendText(command) && GetResponse(250);
  }
  // The first line greets; each further line names an extension after its
  // "250-". The stored reply ends at a NUL byte a server put in it, so a
  // line may be cut short anywhere.
  const std::string lines = m_strReply.GetString();
  size_t start = lines.find("\r\n");
  while (start != std::string::npos && start + 2 < lines.size()) {
    const size_t end = lines.find("\r\n", start + 2);
    const size_t lineEnd = end == std::string::npos ? lines.size() : end;
    // Skips the CRLF and the four characters of "250-". In "250-mx", CRLF, "250-AUTH PLAIN" the
    // CRLF is at 6, so the extension starts at 12. A line shorter than that yields an empty
    // string.
    const size_t from = start + 6;
    const std::string line = from < lineEnd ? lines.substr(from, lineEnd - from) : std::string();
    if (StartsWithKeyword(line, "STARTTLS")) m_bOffersTls = true;
    if (StartsWithKeyword(line, "AUTH") && (" " + line + " ").find(" PLAIN ") != std::string::npos) {
      m_bOffersAuthPlain = true;
    }
    start = end;
  }
  return true;
}

bool CSmtpSession::Authenticate() {
  if (m_strUser.IsEmpty()) return true;
  // Never in clear, and only with a mechanism this client speaks.
  if (!m_socket.IsTls() || !m_bOffersAuthPlain) {
    Fail(kAuthFailed);
    return false;
  }
  // AUTH PLAIN wants an empty identity, the user and the password, separated by NUL bytes. They
  // are appended as single characters because a string literal "\0" would add nothing.
  std::string credentials;
  credentials += '\0';
  credentials += m_strUser.GetString();
  credentials += '\0';
  credentials += m_password;
  CBase64Coder coder;
  coder.m_bLineBreaks = false;
  std::string encoded(static_cast<size_t>(coder.EncodedSize(static_cast<int>(credentials.size()))), '\0');
  const int written = coder.Encode(reinterpret_cast<const BYTE*>(credentials.data()), encoded.data(),
                                   static_cast<int>(credentials.size()));
  encoded.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
  std::fill(credentials.begin(), credentials.end(), '\0');
  CString command;
  command.Format("AUTH PLAIN %s\r\n", encoded.c_str());
  std::fill(encoded.begin(), encoded.end(), '\0');
  const bool accepted = SendText(command) && GetResponse(235);
  command.Empty();
  if (!accepted) {
    Fail(kAuthFailed);
    return false;
  }
  return true;
}

bool CSmtpSession::Connect() {
  if (m_bConnected) return true;
  m_pending.clear();
  if (!m_socket.Create()) {
    // Nothing is open yet, so the status alone is set; the later failures go through Fail to close
    // the socket.
    SetError(kSocket);
    return false;
  }
  if (!m_socket.Connect(m_strServer.GetString(), m_nPort)) {
    Fail(kConnect);
    return false;
  }
  if (!GetResponse(220) || !Hello()) {
    Fail(kNoResponse);
    return false;
  }
  if (m_bOffersTls) {
    if (!SendText("STARTTLS\r\n") || !GetResponse(220)) {
      Fail(kNoResponse);
      return false;
    }
    // Bytes a server sent ahead of the handshake must not count as secured.
    m_pending.clear();
    if (!m_socket.StartTls(m_strServer.GetString(), m_strCaFile.IsEmpty() ? nullptr : m_strCaFile.GetString())) {
      Fail(kTlsFailed);
      return false;
    }
    // The extensions must be asked for again over TLS; Authenticate relies on this second answer.
    if (!Hello()) {
      Fail(kNoResponse);
      return false;
    }
  }
  if (!Authenticate()) return false;
  // Set only after every step has succeeded, so Transmit cannot run on a half-open session.
  m_bConnected = true;
  return true;
}

bool CSmtpSession::Transmit(COutgoingMail& message) {
  if (!m_bConnected) {
    SetError(kNotConnected);
    return false;
  }
  // Checked here as well as in Prepare, because the address goes straight into a command line,
  // where a line break would start another command.
  if (!COutgoingMail::IsPlainAddress(message.GetFrom())) {
    SetError(501);
    return false;
  }
  CString command;
  command.Format("MAIL FROM:<%s>\r\n", message.GetFrom().GetString());
  if (!SendText(command) || !GetResponse(250)) return false;
  int accepted = 0;
  for (int i = 0; i < message.GetRecipientCount(); ++i) {
    CString address, name;
    message.GetRecipient(address, name, i);
    if (!COutgoingMail::IsPlainAddress(address)) continue;
    command.Format("RCPT TO:<%s>\r\n", address.GetString());
    // Replies of 250, 550 and 251 give two accepted recipients and the message goes on. Code 0
    // ends the attempt, since the conversation itself is broken.
    if (!SendText(command)) return false;
    // A refused recipient does not stop the others.
    if (GetResponse(250) || m_nReplyCode == 251) ++accepted;
    else if (m_nReplyCode == 0) return false;
  }
  if (accepted == 0) return false;
  if (!SendText("DATA\r\n") || !GetResponse(354)) return false;
  // The prepared body ends with CRLF, so "." on a line of its own ends it.
  if (!SendText(message.GetHeader()) || !SendText(message.GetBody()) || !SendText(".\r\n")) return false;
  if (!GetResponse(250)) {
    // A listed refusal such as 554 leaves the status at 0, so a nonzero one is set for the
    // failure.
    if (m_nStatus == 0) SetError(kNoResponse);
    return false;
  }
  return true;
}

bool CSmtpSession::Disconnect() {
  if (!m_bConnected) return true;
  // The socket is closed whatever the answer; the result only tells whether the server confirmed
  // with 221.
  const bool closed = SendText("QUIT\r\n") && GetResponse(221);
  m_socket.Close();
  m_bConnected = false;
  m_pending.clear();
  return closed;
}
