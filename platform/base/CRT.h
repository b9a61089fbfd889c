#pragma once
// The Windows C run-time functions the program calls, with their Windows
// behaviour on this system:
// - `long` is 32 bits on Windows and 64 here: the text-to-number functions
//   below return 32-bit results that saturate at the 32-bit limits (errno
//   ERANGE), as the Windows ones do. The C library's own atol/strtol are
//   64-bit and are not what the program means by them.
// - Numbers are always formatted and parsed in the C locale.
// - "Multi-byte" text is UTF-8: the _mbs functions step over whole UTF-8
//   sequences; the case-insensitive ones fold Unicode simple case pairs,
//   while _stricmp/_strnicmp, as in the C locale, fold ASCII only.
// - The printf family reads formats the Windows way (see Printf.h) and takes
//   CString arguments as text.

#include <cstdarg>
#include <cstddef>
#include <string>

#include "platform/base/Printf.h"
#include "platform/base/WinTypes.h"

constexpr int _MAX_PATH = 260;
constexpr int _MAX_DRIVE = 3;
constexpr int _MAX_DIR = 256;
constexpr int _MAX_FNAME = 256;
constexpr int _MAX_EXT = 256;

// Text to numbers, 32-bit saturating unless the name says 64.
LONG _strtol32(const char* text, char** end, int base);
ULONG _strtoul32(const char* text, char** end, int base);
INT64 _strtoi64(const char* text, char** end, int base);
UINT64 _strtoui64(const char* text, char** end, int base);
double _strtod_c(const char* text, char** end);
inline LONG _tcstol(const char* text, char** end, int base) { return _strtol32(text, end, base); }
inline ULONG _tcstoul(const char* text, char** end, int base) { return _strtoul32(text, end, base); }
inline INT64 _tcstoi64(const char* text, char** end, int base) { return _strtoi64(text, end, base); }
inline UINT64 _tcstoui64(const char* text, char** end, int base) { return _strtoui64(text, end, base); }
inline double _tcstod(const char* text, char** end) { return _strtod_c(text, end); }
inline int _ttoi(const char* text) { return _strtol32(text, nullptr, 10); }
inline LONG _ttol(const char* text) { return _strtol32(text, nullptr, 10); }
inline int _tstoi(const char* text) { return _ttoi(text); }
inline LONG _tstol(const char* text) { return _ttol(text); }
inline INT64 _atoi64(const char* text) { return _strtoi64(text, nullptr, 10); }
inline INT64 _ttoi64(const char* text) { return _atoi64(text); }
inline double _tstof(const char* text) { return _strtod_c(text, nullptr); }
inline double _ttof(const char* text) { return _tstof(text); }

// Numbers to text in `radix` 2..36 (lower-case digits); only base 10 shows a
// sign, other bases print the two's complement. Return `buffer`.
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(LONG value, char* buffer, int radix);
char* _ultoa(ULONG value, char* buffer, int radix);
char* _i64toa(INT64 value, char* buffer, int radix);
char* _ui64toa(UINT64 value, char* buffer, int radix);
inline char* _itot(int value, char* buffer, int radix) { return _itoa(value, buffer, radix); }
inline char* _ltot(LONG value, char* buffer, int radix) { return _ltoa(value, buffer, radix); }

// Paths in Windows form. Each output may be null; components longer than
// their buffer (_MAX_DRIVE, _MAX_DIR, _MAX_FNAME, _MAX_EXT) are cut.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Writes at most _MAX_PATH bytes, terminator included.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
inline void _tsplitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  _splitpath(path, drive, dir, fname, ext);
}
inline void _tmakepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  _makepath(path, drive, dir, fname, ext);
}

// UTF-8 stepping. _mbsnextc returns the Unicode code point.
unsigned char* _mbsinc(const unsigned char* current);
unsigned char* _mbsdec(const unsigned char* start, const unsigned char* current);
unsigned int _mbsnextc(const unsigned char* text);
unsigned char* _mbschr(const unsigned char* text, unsigned int character);
unsigned char* _mbsrchr(const unsigned char* text, unsigned int character);
int _mbsicmp(const unsigned char* a, const unsigned char* b);
int _mbsnbicmp(const unsigned char* a, const unsigned char* b, size_t maxBytes);
size_t _mbslen(const unsigned char* text);
char* _tcsinc(const char* current);
char* _tcsdec(const char* start, const char* current);
unsigned int _tcsnextc(const char* text);
int _tcsicmp(const char* a, const char* b);
int _tcsnicmp(const char* a, const char* b, size_t maxBytes);

// ASCII-only case, as in the C locale.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t maxBytes);
// In place; characters whose other case has another UTF-8 length stay.
char* _strlwr(char* text);
char* _strupr(char* text);
inline char* _tcslwr(char* text) { return _strlwr(text); }
inline char* _tcsupr(char* text) { return _strupr(text); }

// Kernel string functions; null pointers count as empty text.
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
int lstrlen(LPCSTR text);
// Copies at most `maxLength` - 1 bytes, never a partial character, and
// always terminates.
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int maxLength);

// CompareString: the locale is always the user's; NORM_IGNORECASE compares as
// lstrcmpi does, other flags change nothing. A length of -1 means up to the
// terminator. Returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN, or 0
// with ERROR_INVALID_PARAMETER for a missing text.
constexpr DWORD LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr DWORD LOCALE_USER_DEFAULT = 0x0400;
constexpr DWORD NORM_IGNORECASE = 0x00000001;
constexpr int CSTR_LESS_THAN = 1;
constexpr int CSTR_EQUAL = 2;
constexpr int CSTR_GREATER_THAN = 3;
int CompareString(DWORD locale, DWORD flags, LPCSTR text1, int length1, LPCSTR text2, int length2);
inline int CompareStringA(DWORD locale, DWORD flags, LPCSTR text1, int length1, LPCSTR text2, int length2) {
  return CompareString(locale, flags, text1, length1, text2, length2);
}

// Windows _snprintf: the terminator is written only when there is room for
// it; -1 when the text did not fit.
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args);
int _vscprintf(const char* format, va_list args);
int _stscanf(const char* text, const char* format, ...);

namespace crt_detail {
int CopyFormatted(char* buffer, size_t count, const std::string& text);
int CopyWsprintf(LPSTR buffer, const std::string& text);
int CopyOrEmpty(char* buffer, size_t size, const std::string& text);
}  // namespace crt_detail

template <typename... Args>
int _snprintf(char* buffer, size_t count, const char* format, const Args&... args) {
  return crt_detail::CopyFormatted(buffer, count, printf_format::Format(format, args...));
}
template <typename... Args>
int _sntprintf(char* buffer, size_t count, const char* format, const Args&... args) {
  return _snprintf(buffer, count, format, args...);
}
template <typename... Args>
int _scprintf(const char* format, const Args&... args) {
  return static_cast<int>(printf_format::Format(format, args...).size());
}
// The bounded forms: a text that does not fit leaves an empty buffer and
// gives -1 (the safe functions' rule), never an overrun.
template <typename... Args>
int sprintf_s(char* buffer, size_t size, const char* format, const Args&... args) {
  return crt_detail::CopyOrEmpty(buffer, size, printf_format::Format(format, args...));
}
template <size_t N, typename... Args>
int sprintf_s(char (&buffer)[N], const char* format, const Args&... args) {
  return sprintf_s(buffer, N, format, args...);
}
// Into an array the size is known, so the unbounded form is bounded too.
template <size_t N, typename... Args>
int _stprintf(char (&buffer)[N], const char* format, const Args&... args) {
  return sprintf_s(buffer, N, format, args...);
}
// wsprintf writes at most 1024 bytes, terminator included.
template <typename... Args>
int wsprintf(LPSTR buffer, LPCSTR format, const Args&... args) {
  return crt_detail::CopyWsprintf(buffer, printf_format::Format(format, args...));
}
