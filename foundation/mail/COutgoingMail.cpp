/*
 * Turns a sender, recipients, a subject and a body into the header and body text that an SMTP
 * transfer sends. The setters and AddRecipient only store; Prepare does the checking and builds
 * the header first, so a refused header leaves the body untouched. The finished body replaces the
 * stored one, so Prepare is to run once after each SetBody: a second run would turn ".a", already
 * sent out as "..a", into "...a".
 */
#include "foundation/mail/COutgoingMail.h"

#include <string>

#include "foundation/codec/CBase64Coder.h"
#include "platform/kernel/Time.h"

namespace {

constexpr size_t kMaxLineOctets = 998;

bool HasLineBreak(const CString& text) { return text.Find('\r') >= 0 || text.Find('\n') >= 0; }

bool IsAscii(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative and
    // pass as ASCII.
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

std::string Base64(const CString& text) {
  CBase64Coder coder;
  coder.m_bLineBreaks = false;
  std::string out(static_cast<size_t>(coder.EncodedSize(text.GetLength())), '\0');
  const int written = coder.Encode(reinterpret_cast<const BYTE*>(text.GetString()), out.data(), text.GetLength());
  // The last counted character is dropped. A count of zero or less gives an empty string instead
  // of wrapping round to a huge size.
  out.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
  return out;
}

// Non-ASCII header text travels as one UTF-8 encoded word.
CString HeaderText(const CString& text) {
  if (IsAscii(text)) return text;
  return CString(("=?UTF-8?B?" + Base64(text) + "?=").c_str());
}

// A display name as a quoted string, so that "@", "," or "<" in it stay text.
CString QuotedName(const CString& name) {
  // Mail readers do not decode an encoded word inside quotes, so a non-ASCII name goes without
  // them.
  if (!IsAscii(name)) return HeaderText(name);
  std::string quoted = "\"";
  for (int i = 0; i < name.GetLength(); ++i) {
    if (name[i] == '"' || name[i] == '\\') quoted += '\\';
    quoted += name[i];
  }
  return CString((quoted + "\"").c_str());
}

// RFC 5322 date in English whatever the user's locale, with the numeric zone.
CString MailDate() {
  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  FILETIME localFile{}, utcFile{};
  SystemTimeToFileTime(&local, &localFile);
  SystemTimeToFileTime(&utc, &utcFile);
  const auto ticks = [](const FILETIME& t) {
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  // Rounded to whole minutes: the two clock readings lie a moment apart.
  const LONGLONG offsetMinutes = (ticks(localFile) - ticks(utcFile) + 300000000LL) / 600000000LL;
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The sign is printed on its own, so hours and minutes come from the magnitude: 330 minutes
  // print as +0530.
  const LONGLONG magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  CString date;
  // SYSTEMTIME counts months from 1, so 1 maps to index 0 and 12 to index 11; the remainders keep
  // both lookups inside their tables.
  date.Format("%s, %d %s %d %02d:%02d:%02d %c%02d%02d", kDays[local.wDayOfWeek % 7], local.wDay,
              kMonths[(local.wMonth + 11) % 12], local.wYear, local.wHour, local.wMinute, local.wSecond,
              offsetMinutes < 0 ? '-' : '+', static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
  return date;
}

}  // namespace

bool COutgoingMail::IsPlainAddress(const CString& address) {
  if (address.IsEmpty()) return false;
  for (int i = 0; i < address.GetLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    // A blank, control character or angle bracket could end the address early inside "<...>" or
    // start a new line. Bytes from 0x80 up pass.
    if (c <= ' ' || c == '<' || c == '>' || c == 0x7F) return false;
  }
  // Position 0 is refused too, so at least one character must stand before the "@".
  return address.Find('@') > 0;
}

bool COutgoingMail::AddRecipient(LPCSTR address, LPCSTR name) {
  if (!address || !*address) return false;
  // The address is stored unchecked and duplicates are kept; PrepareHeader refuses the whole
  // message if one address is not plain.
  m_recipients.emplace_back(address, name && *name ? name : address);
  return true;
}

bool COutgoingMail::GetRecipient(CString& address, CString& name, int index) const {
  if (index < 0 || index >= GetRecipientCount()) return false;
  address = m_recipients[static_cast<size_t>(index)].first;
  name = m_recipients[static_cast<size_t>(index)].second;
  return true;
}

bool COutgoingMail::Prepare() { return PrepareHeader() && PrepareBody(); }

bool COutgoingMail::PrepareHeader() {
  if (m_recipients.empty() || !IsPlainAddress(m_strFrom) || HasLineBreak(m_strSubject)) return false;
  CString to;
  for (const auto& [address, name] : m_recipients) {
    if (!IsPlainAddress(address) || HasLineBreak(name)) return false;
    // Each further recipient goes on a folded line: the leading blank marks it as a continuation
    // of the To field.
    if (!to.IsEmpty()) to += ",\r\n ";
    to += QuotedName(name) + " <" + address + ">";
  }
  m_strDate = MailDate();
  m_strHeader.Format(
      "Date: %s\r\nFrom: <%s>\r\nTo: %s\r\nSubject: %s\r\nMIME-Version: 1.0\r\n"
      "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n",
      m_strDate.GetString(), m_strFrom.GetString(), to.GetString(), HeaderText(m_strSubject).GetString());
  return true;
}

// Every line ends in CRLF; a line starting with "." gets one more, so that no
// line of the text can end the transfer; over-long lines are cut.
bool COutgoingMail::PrepareBody() {
  const std::string body = m_strBody.GetString();
  std::string out;
  out.reserve(body.size() + body.size() / 32 + 2);
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = body.size();
    std::string line = body.substr(start, end - start);
    // Input lines may end in LF or CRLF; dropping the CR here keeps it from being doubled when
    // CRLF is added below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = last ? body.size() : end + 1;
    // Runs at least once, so an empty line still yields its CRLF. Cutting at 997 leaves room for
    // the added dot within 998: a line of 2000 octets becomes pieces of 997, 997 and 6, each
    // checked for its own leading dot.
    do {
      std::string piece = line.substr(0, kMaxLineOctets - 1);
      line.erase(0, piece.size());
      if (!piece.empty() && piece[0] == '.') out += '.';
      out += piece;
      out += "\r\n";
    } while (!line.empty());
  }
  m_strBody = out.c_str();
  return true;
}
