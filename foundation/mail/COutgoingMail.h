#pragma once
// One plain-text message: sender, recipients, subject and body, prepared
// into an RFC 5322 header and a body ready for SMTP (CRLF line ends, lines
// starting with "." doubled, lines cut at 998 octets).

#include <utility>
#include <vector>

#include "platform/base/CString.h"

class COutgoingMail {
 public:
  COutgoingMail() = default;
  virtual ~COutgoingMail() = default;

  void SetFrom(LPCSTR address) { m_strFrom = address ? address : ""; }
  void SetSubject(LPCSTR subject) { m_strSubject = subject ? subject : ""; }
  void SetBody(LPCSTR body) { m_strBody = body ? body : ""; }
  // False for an empty address; an empty name becomes the address.
  bool AddRecipient(LPCSTR address, LPCSTR name);
  bool GetRecipient(CString& address, CString& name, int index) const;
  int GetRecipientCount() const { return static_cast<int>(m_recipients.size()); }

  // False without recipients, or when an address or the subject could
  // change the header (line breaks, angle brackets, blanks in addresses).
  virtual bool Prepare();

  const CString& GetFrom() const { return m_strFrom; }
  const CString& GetHeader() const { return m_strHeader; }
  const CString& GetBody() const { return m_strBody; }

  // Whether an address may stand in a command and a header as it is.
  static bool IsPlainAddress(const CString& address);

 private:
  bool PrepareHeader();
  bool PrepareBody();

  CString m_strDate;
  CString m_strFrom;
  CString m_strSubject;
  CString m_strHeader;
  CString m_strBody;
  std::vector<std::pair<CString, CString>> m_recipients;
};
