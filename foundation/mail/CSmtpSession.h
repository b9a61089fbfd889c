#pragma once
// Delivers one message to an SMTP server per connection: greeting, EHLO
// (HELO when refused), STARTTLS when the server offers it, AUTH when an
// account is set (only over TLS: the password never crosses the network in
// clear), MAIL, RCPT for every recipient, DATA, QUIT.
//
// Every step waits at most the time-out; a reply that spans several lines
// or arrives in pieces is read whole. The password is kept only in memory
// and never appears in a status text.

#include <string>

#include "foundation/mail/CMailSender.h"
#include "platform/net/CSocket.h"

class CSmtpSession : public CMailSender {
 public:
  // Status codes; 6 and 7 are this client's own additions.
  enum { kSocket = 0, kConnect = 1, kNoResponse = 2, kNotConnected = 3, kSocketError = 4, kUnknownReply = 5,
         kTlsFailed = 6, kAuthFailed = 7 };

  CSmtpSession(LPCSTR server, UINT port);
  ~CSmtpSession() override;

  void SetTimeout(DWORD milliseconds) { m_socket.SetTimeout(milliseconds); }
  // Account for AUTH PLAIN; empty user for none.
  void SetAccount(LPCSTR user, LPCSTR password);
  // A file of trusted certificates in place of the system's.
  void SetTrustedCertificates(LPCSTR caFile) { m_strCaFile = caFile ? caFile : ""; }

  bool SendMessage(COutgoingMail& message) override;
  int GetLastError(CString* text) override;
  CString SetError(int code) override;
  int GetSenderKind() override { return 6; }

  bool Connect();
  bool Transmit(COutgoingMail& message);
  bool Disconnect();
  // Reads one whole reply; true when its code is `expected`.
  bool GetResponse(int expected);

  int GetLastReplyCode() const { return m_nReplyCode; }
  const CString& GetLastReply() const { return m_strReply; }
  bool IsTls() const { return m_socket.IsTls() != FALSE; }

 private:
  bool SendText(const CString& text);
  bool Hello();
  bool Authenticate();
  void Fail(int code);

  CString m_strStatus = "OK";
  bool m_bConnected = false;
  UINT m_nPort;
  CSocket m_socket;
  std::string m_pending;
  int m_nReplyCode = 0;
  CString m_strReply;
  CString m_strUser;
  std::string m_password;
  CString m_strCaFile;
  bool m_bOffersTls = false;
  bool m_bOffersAuthPlain = false;
};

// The description of an SMTP reply code, or null for a code not in the table.
LPCSTR GetSmtpReplyDescription(int code);
