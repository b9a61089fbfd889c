/*
 * Implements the string operations over a single std::string, m_str. Span walks forwards and
 * TrailingStart backwards one UTF-8 character at a time, and the set searches, tokenizing and most
 * trimming are built on them. Positions and counts outside the text are clamped or answered with
 * -1 or NUL, not reported as errors. A caller that writes through GetBuffer must call
 * ReleaseBuffer afterwards, or GetLength keeps the size of the buffer instead of that of the text.
 */
#include "platform/base/CString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/ResourceStrings.h"
#include "platform/base/Utf8.h"

namespace {

LPCTSTR TextOrEmpty(LPCTSTR text) { return text ? text : ""; }

// Null is not an id, so it goes on to be handled as missing text.
bool IsResourceId(LPCTSTR text) { return text && reinterpret_cast<uintptr_t>(text) < 0x10000; }

// Whitespace of the C locale; bytes of UTF-8 sequences are never blanks.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether the UTF-8 character [p, p + n) is one of the characters of `set`.
bool InSet(const char* p, size_t n, LPCTSTR set) {
  const char* s = TextOrEmpty(set);
  const char* end = s + std::strlen(s);
  while (s < end) {
    const size_t m = utf8::SequenceLength(s, end);
    // Whole sequences are compared because characters can share bytes: é (C3 A9) must not match a
    // set that holds only è (C3 A8).
    if (m == n && std::memcmp(s, p, n) == 0) return true;
    s += m;
  }
  return false;
}

// Bytes at the start of `text` made of characters inside (or outside) `set`.
size_t Span(const std::string& text, LPCTSTR set, bool inside, size_t from = 0) {
  // The result counts from `from`, not from the start of the text: "a,b" with set ",", inside true
  // and from 1 gives 1. A null or empty set contains nothing, so with inside false the span runs
  // to the end.
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* p = begin + from;
  while (p < end) {
    const size_t n = utf8::SequenceLength(p, end);
    if (InSet(p, n, set) != inside) break;
    p += n;
  }
  return static_cast<size_t>(p - begin) - from;
}

// Start of the trailing run of characters that satisfy `match`.
template <typename Match>
size_t TrailingStart(const std::string& text, Match match) {
  // Gives text.size() when the last character does not match and 0 when all do, so callers can
  // pass the result straight to resize.
  const char* begin = text.data();
  const char* p = begin + text.size();
  while (p > begin) {
    const char* previous = utf8::Previous(begin, p);
    if (!match(previous, static_cast<size_t>(p - previous))) break;
    p = previous;
  }
  return static_cast<size_t>(p - begin);
}

size_t Clamp(int value, size_t high) {
  // Negative values must go before the cast, which would turn -1 into the largest size_t.
  if (value < 0) return 0;
  return std::min(static_cast<size_t>(value), high);
}

}  // namespace

CString::CString(LPCTSTR text) {
  // An id without a string leaves the new object empty; the constructor does not report it.
  if (IsResourceId(text)) LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
  else if (text) m_str = text;
}

CString::CString(LPCTSTR text, int length) {
  // `length` is only an upper limit, as a NUL ends the copy earlier: ("ab", 5) gives two bytes.
  // Text without a terminator is fine if at least `length` bytes are readable.
  if (text && length > 0) m_str.assign(text, strnlen(text, static_cast<size_t>(length)));
}

CString::CString(TCHAR ch, int repeat) {
  if (repeat > 0) m_str.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCTSTR text) {
  if (IsResourceId(text)) {
    // LoadString leaves m_str alone when it fails, so without this an unknown id would keep the
    // old text.
    Empty();
    LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
  } else {
    m_str = TextOrEmpty(text);  // assigning from our own buffer is safe with std::string
  }
  return *this;
}

CString& CString::operator=(TCHAR ch) {
  m_str.assign(1, ch);
  return *this;
}

TCHAR CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? m_str[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, TCHAR ch) {
  if (index >= 0 && index < GetLength()) m_str[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& other) {
  m_str += other.m_str;
  return *this;
}

CString& CString::operator+=(LPCTSTR text) {
  m_str += TextOrEmpty(text);
  return *this;
}

CString& CString::operator+=(TCHAR ch) {
  m_str += ch;
  return *this;
}

int CString::Compare(LPCTSTR other) const {
  // The comparison stops at the first NUL on either side. strcmp promises only the sign of its
  // result, hence the reduction to -1, 0 or 1.
  const int r = std::strcmp(m_str.c_str(), TextOrEmpty(other));
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(LPCTSTR other) const { return utf8::CompareNoCase(m_str.c_str(), TextOrEmpty(other)); }

int CString::Collate(LPCTSTR other) const {
  // strcoll follows the process's current LC_COLLATE setting, so the order can differ from the
  // byte order of Compare.
  const int r = std::strcoll(m_str.c_str(), TextOrEmpty(other));
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CollateNoCase(LPCTSTR other) const {
  const std::string a = utf8::ToLower(m_str);
  const std::string b = utf8::ToLower(TextOrEmpty(other));
  const int r = std::strcoll(a.c_str(), b.c_str());
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // Clamping `first` before the subtraction keeps the remaining length from wrapping and substr
  // from throwing. Mid(3, 10) on "hello" takes from = 3, cuts the count to 2 and returns "lo".
  const size_t from = Clamp(first, m_str.size());
  return CString(m_str.substr(from, Clamp(count, m_str.size() - from)));
}

// The count is in bytes, so a cut can fall inside a UTF-8 character: Left(1) of "é" returns only
// its first byte.
CString CString::Left(int count) const { return CString(m_str.substr(0, Clamp(count, m_str.size()))); }

CString CString::Right(int count) const {
  const size_t n = Clamp(count, m_str.size());
  return CString(m_str.substr(m_str.size() - n));
}

CString CString::SpanIncluding(LPCTSTR charSet) const { return Left(static_cast<int>(Span(m_str, charSet, true))); }

CString CString::SpanExcluding(LPCTSTR charSet) const { return Left(static_cast<int>(Span(m_str, charSet, false))); }

CString CString::Tokenize(LPCTSTR tokens, int& start) const {
  // Callers start at 0 and repeat until `start` is -1. With "a,,b" and "," the first call returns
  // "a" and sets start to 2, the second skips the other comma, returns "b" and sets start to 4,
  // and the third finds 4 equal to the length and sets -1. The last token therefore does not
  // itself signal the end.
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  // Without delimiters the whole rest is one token.
  if (!tokens || !*tokens) {
    const CString rest = Mid(start);
    start = GetLength();
    return rest;
  }
  const size_t from = static_cast<size_t>(start) + Span(m_str, tokens, true, static_cast<size_t>(start));
  // Only delimiters were left, so there is no token to return.
  if (from >= m_str.size()) {
    start = -1;
    return CString();
  }
  const size_t length = Span(m_str, tokens, false, from);
  // The next search starts after the delimiter that ended this token.
  const size_t after = from + length;
  start = static_cast<int>(after < m_str.size() ? after + utf8::SequenceLength(m_str.data() + after, m_str.data() + m_str.size()) : after);
  return CString(m_str.substr(from, length));
}

int CString::Find(TCHAR ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const size_t at = m_str.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR sub, int start) const {
  // Unlike the character search, this one accepts a start equal to the length, where an empty
  // `sub` still matches: Find("", 3) on "abc" gives 3.
  if (!sub || start < 0 || start > GetLength()) return -1;
  const size_t at = m_str.find(sub, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(TCHAR ch) const {
  const size_t at = m_str.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCTSTR charSet) const {
  // The span of characters outside the set ends at the first one inside it; a span that covers the
  // whole text means no match.
  const size_t at = Span(m_str, charSet, false);
  return at == m_str.size() ? -1 : static_cast<int>(at);
}

int CString::Replace(TCHAR oldChar, TCHAR newChar) {
  int count = 0;
  for (char& c : m_str)
    if (c == oldChar) c = newChar, ++count;
  return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText) {
  // An empty search text would match at every position without moving `pos` forward, so the loop
  // below would not end.
  if (!oldText || !*oldText) return 0;
  const std::string from(oldText);
  const std::string to(TextOrEmpty(newText));
  std::string out;
  int count = 0;
  size_t pos = 0;
  // Only the original text is searched, so inserted text is not replaced again: "a" to "aa" in
  // "aba" gives "aabaa" and a count of 2.
  for (size_t at; (at = m_str.find(from, pos)) != std::string::npos; pos = at + from.size(), ++count)
    out.append(m_str, pos, at - pos).append(to);
  if (count == 0) return 0;
  out.append(m_str, pos);
  m_str = std::move(out);
  return count;
}

int CString::Remove(TCHAR ch) {
  const size_t before = m_str.size();
  std::erase(m_str, ch);
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, TCHAR ch) { return Insert(index, CString(ch).GetString()); }

int CString::Insert(int index, LPCTSTR text) {
  // A negative index inserts at the front and one past the end appends.
  m_str.insert(Clamp(index, m_str.size()), TextOrEmpty(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  const size_t from = Clamp(index, m_str.size());
  // The count is limited to the bytes after `from`; a negative count deletes nothing.
  m_str.erase(from, Clamp(count, m_str.size() - from));
  return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(TCHAR target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(LPCTSTR targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft() {
  m_str.erase(0, std::find_if_not(m_str.begin(), m_str.end(), IsBlank) - m_str.begin());
  return *this;
}

CString& CString::TrimLeft(TCHAR target) {
  // find_first_not_of gives npos when every byte is the target; the minimum then erases the whole
  // string.
  m_str.erase(0, std::min(m_str.find_first_not_of(target), m_str.size()));
  return *this;
}

CString& CString::TrimLeft(LPCTSTR targets) {
  m_str.erase(0, Span(m_str, targets, true));
  return *this;
}

CString& CString::TrimRight() {
  // The n == 1 test makes a multi-byte character end the run.
  m_str.resize(TrailingStart(m_str, [](const char* p, size_t n) { return n == 1 && IsBlank(*p); }));
  return *this;
}

CString& CString::TrimRight(TCHAR target) {
  m_str.resize(TrailingStart(m_str, [target](const char* p, size_t n) { return n == 1 && *p == target; }));
  return *this;
}

CString& CString::TrimRight(LPCTSTR targets) {
  m_str.resize(TrailingStart(m_str, [targets](const char* p, size_t n) { return InSet(p, n, targets); }));
  return *this;
}

CString& CString::MakeLower() {
  m_str = utf8::ToLower(m_str);
  return *this;
}

CString& CString::MakeUpper() {
  m_str = utf8::ToUpper(m_str);
  return *this;
}

CString& CString::MakeReverse() {
  // Characters are reversed, not bytes, so the result stays valid UTF-8.
  std::string out;
  out.reserve(m_str.size());
  const char* begin = m_str.data();
  const char* p = begin + m_str.size();
  while (p > begin) {
    const char* previous = utf8::Previous(begin, p);
    out.append(previous, p);
    p = previous;
  }
  m_str = std::move(out);
  return *this;
}

LPTSTR CString::GetBuffer() { return m_str.data(); }

LPTSTR CString::GetBuffer(int minLength) {
  // The buffer grows but does not shrink, and the added bytes are NUL. Growing may move the
  // storage, so pointers obtained earlier must not be used afterwards.
  if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength));
  return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
  m_str.resize(Clamp(length, SIZE_MAX));
  return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
  // With a negative length the text ends at the first NUL: after GetBuffer(10) on "ab" and writing
  // a terminated "hello", the length becomes 5. An explicit length can shorten the string but not
  // extend it.
  m_str.resize(newLength < 0 ? strnlen(m_str.data(), m_str.size()) : Clamp(newLength, m_str.size()));
}

void CString::Preallocate(int length) { m_str.reserve(Clamp(length, SIZE_MAX)); }

BOOL CString::LoadString(UINT id) {
  auto text = ResourceStrings::Instance().Find(id);
  if (!text) return FALSE;
  m_str = std::move(*text);
  return TRUE;
}

void CString::FormatV(LPCTSTR format, va_list args) { m_str = printf_format::FormatV(format, args); }

void CString::AppendFormatV(LPCTSTR format, va_list args) { m_str += printf_format::FormatV(format, args); }

// In these operators null text adds nothing. A TCHAR adds a single byte, so a non-ASCII character
// has to be passed as text.
CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
CString operator+(const CString& a, LPCTSTR b) { return CString(a.m_str + TextOrEmpty(b)); }
CString operator+(LPCTSTR a, const CString& b) { return CString(TextOrEmpty(a) + b.m_str); }
CString operator+(const CString& a, TCHAR b) { return CString(a.m_str + b); }
CString operator+(TCHAR a, const CString& b) { return CString(a + b.m_str); }
