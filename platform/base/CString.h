#pragma once
// The class library's 8-bit string. Text is UTF-8: lengths and indexes count
// bytes, as they count bytes of a multi-byte code page on Windows, while
// case mapping, reversal, trimming sets and case-insensitive comparison work
// on whole UTF-8 characters.

#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/base/Printf.h"
#include "platform/base/WinTypes.h"

class CString {
 public:
  CString() = default;
  // A pointer below 0x10000 is a resource id (MAKEINTRESOURCE): the string
  // is loaded from the resource table.
  CString(LPCTSTR text);  // NOLINT: converts like the original
  CString(LPCTSTR text, int length);
  CString(TCHAR ch, int repeat = 1);  // NOLINT
  CString(const std::string& text) : m_str(text) {}  // NOLINT
  CString(std::string&& text) : m_str(std::move(text)) {}  // NOLINT
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCTSTR text);
  CString& operator=(TCHAR ch);

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }

  // Out-of-range indexes read as NUL and writes to them are ignored.
  TCHAR GetAt(int index) const;
  void SetAt(int index, TCHAR ch);
  TCHAR operator[](int index) const { return GetAt(index); }

  operator LPCTSTR() const { return m_str.c_str(); }  // NOLINT
  LPCTSTR GetString() const { return m_str.c_str(); }
  const std::string& str() const { return m_str; }

  CString& operator+=(const CString& other);
  CString& operator+=(LPCTSTR text);
  CString& operator+=(TCHAR ch);
  void Append(LPCTSTR text) { *this += text; }
  void AppendChar(TCHAR ch) { *this += ch; }

  int Compare(LPCTSTR other) const;
  int CompareNoCase(LPCTSTR other) const;
  // Comparison by the user's collation rules.
  int Collate(LPCTSTR other) const;
  int CollateNoCase(LPCTSTR other) const;

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCTSTR charSet) const;
  CString SpanExcluding(LPCTSTR charSet) const;
  // Next token after `start`, skipping leading delimiters; `start` becomes
  // -1 (and the result empty) when no token is left.
  CString Tokenize(LPCTSTR tokens, int& start) const;

  // Byte index of the match, or -1.
  int Find(TCHAR ch, int start = 0) const;
  int Find(LPCTSTR sub, int start = 0) const;
  int ReverseFind(TCHAR ch) const;
  int FindOneOf(LPCTSTR charSet) const;

  // Each returns the number of replacements or removals.
  int Replace(TCHAR oldChar, TCHAR newChar);
  int Replace(LPCTSTR oldText, LPCTSTR newText);
  int Remove(TCHAR ch);
  // Each returns the new length.
  int Insert(int index, TCHAR ch);
  int Insert(int index, LPCTSTR text);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(TCHAR target);
  CString& Trim(LPCTSTR targets);
  CString& TrimLeft();
  CString& TrimLeft(TCHAR target);
  CString& TrimLeft(LPCTSTR targets);
  CString& TrimRight();
  CString& TrimRight(TCHAR target);
  CString& TrimRight(LPCTSTR targets);

  CString& MakeLower();
  CString& MakeUpper();
  CString& MakeReverse();

  // A writable buffer of at least `minLength` characters plus terminator;
  // ReleaseBuffer ends the string at `newLength` or at the first NUL.
  LPTSTR GetBuffer();
  LPTSTR GetBuffer(int minLength);
  LPTSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void Preallocate(int length);
  void FreeExtra() { m_str.shrink_to_fit(); }

  // FALSE when the resource table has no string of that id.
  BOOL LoadString(UINT id);

  template <typename... Args>
  void Format(LPCTSTR format, const Args&... args) {
    m_str = printf_format::Format(format, args...);
  }
  template <typename... Args>
  void Format(UINT formatId, const Args&... args) {
    CString format;
    if (format.LoadString(formatId)) Format(format.GetString(), args...);
    else Empty();
  }
  template <typename... Args>
  void AppendFormat(LPCTSTR format, const Args&... args) {
    m_str += printf_format::Format(format, args...);
  }
  void FormatV(LPCTSTR format, va_list args);
  void AppendFormatV(LPCTSTR format, va_list args);

  friend LPCTSTR FormatArg(const CString& s) { return s.GetString(); }

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCTSTR b);
  friend CString operator+(LPCTSTR a, const CString& b);
  friend CString operator+(const CString& a, TCHAR b);
  friend CString operator+(TCHAR a, const CString& b);

  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
  friend auto operator<=>(const CString& a, const CString& b) { return a.Compare(b) <=> 0; }
  friend auto operator<=>(const CString& a, LPCTSTR b) { return a.Compare(b) <=> 0; }

 private:
  std::string m_str;
};

template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::string>{}(s.str()); }
};
