#include "platform/base/CRT.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/CLocale.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

void CopyPart(char* out, size_t size, const char* from, const char* to) {
  utf8::CopyTerminated(out, size, from, static_cast<size_t>(to - from));
}

char* ToText(UINT64 magnitude, bool negative, char* buffer, int radix) {
  if (!buffer) return buffer;
  if (radix < 2 || radix > 36) {
    buffer[0] = '\0';
    return buffer;
  }
  char digits[72];
  size_t n = 0;
  do {
    const int d = static_cast<int>(magnitude % static_cast<UINT64>(radix));
    digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
    magnitude /= static_cast<UINT64>(radix);
  } while (magnitude);
  char* p = buffer;
  if (negative) *p++ = '-';
  while (n) *p++ = digits[--n];
  *p = '\0';
  return buffer;
}

char* ToTextSigned(INT64 value, char* buffer, int radix, UINT64 unsignedMask) {
  if (radix == 10 && value < 0) return ToText(0 - static_cast<UINT64>(value), true, buffer, radix);
  return ToText(static_cast<UINT64>(value) & unsignedMask, false, buffer, radix);
}

// Case mapping in place for characters whose mapped form keeps its length.
template <typename Map>
char* MapInPlace(char* text, Map map) {
  if (!text) return text;
  char* end = text + std::strlen(text);
  for (char* p = text; p < end;) {
    size_t n = 0;
    const char32_t cp = utf8::Decode(p, end, &n);
    std::string mapped;
    utf8::Append(mapped, map(cp));
    if (mapped.size() == n) std::memcpy(p, mapped.data(), n);
    p += n;
  }
  return text;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

LONG _strtol32(const char* text, char** end, int base) {
  const int savedErrno = errno;
  errno = 0;
  const long long value = strtoll_l(OrEmpty(text), end, base, CLocaleScope::Get());
  const bool overflow = errno == ERANGE;
  errno = savedErrno;
  if (value > INT32_MAX || (overflow && value > 0)) {
    errno = ERANGE;
    return INT32_MAX;
  }
  if (value < INT32_MIN || (overflow && value < 0)) {
    errno = ERANGE;
    return INT32_MIN;
  }
  return static_cast<LONG>(value);
}

ULONG _strtoul32(const char* text, char** end, int base) {
  const char* p = OrEmpty(text);
  while (IsSpace(*p)) ++p;
  const bool negative = *p == '-';
  const int savedErrno = errno;
  errno = 0;
  const unsigned long long value = strtoull_l(OrEmpty(text), end, base, CLocaleScope::Get());
  const bool overflow = errno == ERANGE;
  errno = savedErrno;
  // The C library has already negated a negative number; undo that to
  // check the magnitude, then negate in 32 bits as Windows does.
  const unsigned long long magnitude = negative ? 0 - value : value;
  if (overflow || magnitude > UINT32_MAX) {
    errno = ERANGE;
    return UINT32_MAX;
  }
  return negative ? static_cast<ULONG>(0 - static_cast<ULONG>(magnitude)) : static_cast<ULONG>(magnitude);
}

INT64 _strtoi64(const char* text, char** end, int base) {
  return strtoll_l(OrEmpty(text), end, base, CLocaleScope::Get());
}

UINT64 _strtoui64(const char* text, char** end, int base) {
  return strtoull_l(OrEmpty(text), end, base, CLocaleScope::Get());
}

double _strtod_c(const char* text, char** end) { return strtod_l(OrEmpty(text), end, CLocaleScope::Get()); }

char* _itoa(int value, char* buffer, int radix) { return ToTextSigned(value, buffer, radix, 0xFFFFFFFFull); }
char* _ltoa(LONG value, char* buffer, int radix) { return ToTextSigned(value, buffer, radix, 0xFFFFFFFFull); }
char* _ultoa(ULONG value, char* buffer, int radix) { return ToText(value, false, buffer, radix); }
char* _i64toa(INT64 value, char* buffer, int radix) { return ToTextSigned(value, buffer, radix, ~0ull); }
char* _ui64toa(UINT64 value, char* buffer, int radix) { return ToText(value, false, buffer, radix); }

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  const char* p = OrEmpty(path);
  const char* end = p + std::strlen(p);
  const char* driveEnd = p;
  if (p[0] && p[1] == ':') driveEnd = p + 2;
  const char* dirEnd = driveEnd;
  for (const char* q = driveEnd; q < end; ++q)
    if (IsSeparator(*q)) dirEnd = q + 1;
  const char* extStart = end;
  for (const char* q = end; q > dirEnd;)
    if (*--q == '.') {
      extStart = q;
      break;
    }
  CopyPart(drive, _MAX_DRIVE, p, driveEnd);
  CopyPart(dir, _MAX_DIR, driveEnd, dirEnd);
  CopyPart(fname, _MAX_FNAME, dirEnd, extStart);
  CopyPart(ext, _MAX_EXT, extStart, end);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  if (!path) return;
  std::string out;
  if (drive && *drive) {
    out += drive[0];
    out += ':';
  }
  if (dir && *dir) {
    out += dir;
    if (!IsSeparator(out.back())) out += '\\';
  }
  out += OrEmpty(fname);
  if (ext && *ext) {
    if (*ext != '.') out += '.';
    out += ext;
  }
  CopyPart(path, _MAX_PATH, out.data(), out.data() + out.size());
}

unsigned char* _mbsinc(const unsigned char* current) {
  const char* p = reinterpret_cast<const char*>(current);
  return reinterpret_cast<unsigned char*>(const_cast<char*>(p + std::max<size_t>(utf8::SequenceLength(p), 1)));
}

unsigned char* _mbsdec(const unsigned char* start, const unsigned char* current) {
  if (!start || !current || current <= start) return nullptr;
  const char* p = utf8::Previous(reinterpret_cast<const char*>(start), reinterpret_cast<const char*>(current));
  return reinterpret_cast<unsigned char*>(const_cast<char*>(p));
}

unsigned int _mbsnextc(const unsigned char* text) {
  const char* p = reinterpret_cast<const char*>(text);
  return utf8::Decode(p, p + std::strlen(p));
}

unsigned char* _mbschr(const unsigned char* text, unsigned int character) {
  const char* p = reinterpret_cast<const char*>(text);
  const char* end = p + std::strlen(p);
  for (;;) {
    size_t n = 0;
    // At the end Decode gives 0, so looking for the terminator finds it.
    if (utf8::Decode(p, end, &n) == character) return reinterpret_cast<unsigned char*>(const_cast<char*>(p));
    if (p == end) return nullptr;
    p += n;
  }
}

unsigned char* _mbsrchr(const unsigned char* text, unsigned int character) {
  const char* p = reinterpret_cast<const char*>(text);
  const char* end = p + std::strlen(p);
  const char* found = character == 0 ? end : nullptr;
  for (; p < end; p += utf8::SequenceLength(p, end))
    if (utf8::Decode(p, end) == character) found = p;
  return reinterpret_cast<unsigned char*>(const_cast<char*>(found));
}

int _mbsicmp(const unsigned char* a, const unsigned char* b) {
  return utf8::CompareNoCase(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b));
}

int _mbsnbicmp(const unsigned char* a, const unsigned char* b, size_t maxBytes) {
  return utf8::CompareNoCase(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), maxBytes);
}

size_t _mbslen(const unsigned char* text) {
  size_t count = 0;
  for (const unsigned char* p = text; *p; p = _mbsinc(p)) ++count;
  return count;
}

char* _tcsinc(const char* current) {
  return reinterpret_cast<char*>(_mbsinc(reinterpret_cast<const unsigned char*>(current)));
}

char* _tcsdec(const char* start, const char* current) {
  return reinterpret_cast<char*>(
      _mbsdec(reinterpret_cast<const unsigned char*>(start), reinterpret_cast<const unsigned char*>(current)));
}

unsigned int _tcsnextc(const char* text) { return _mbsnextc(reinterpret_cast<const unsigned char*>(text)); }

int _tcsicmp(const char* a, const char* b) { return utf8::CompareNoCase(OrEmpty(a), OrEmpty(b)); }

int _tcsnicmp(const char* a, const char* b, size_t maxBytes) {
  return utf8::CompareNoCase(OrEmpty(a), OrEmpty(b), maxBytes);
}

int _stricmp(const char* a, const char* b) { return _strnicmp(a, b, static_cast<size_t>(-1)); }

int _strnicmp(const char* a, const char* b, size_t maxBytes) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (size_t i = 0; i < maxBytes; ++i) {
    const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) break;
  }
  return 0;
}

char* _strlwr(char* text) { return MapInPlace(text, [](char32_t c) { return utf8::ToLower(c); }); }

char* _strupr(char* text) { return MapInPlace(text, [](char32_t c) { return utf8::ToUpper(c); }); }

int lstrcmp(LPCSTR a, LPCSTR b) {
  const int r = std::strcmp(OrEmpty(a), OrEmpty(b));
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int lstrcmpi(LPCSTR a, LPCSTR b) { return utf8::CompareNoCase(OrEmpty(a), OrEmpty(b)); }

int CompareString(DWORD, DWORD flags, LPCSTR text1, int length1, LPCSTR text2, int length2) {
  if (!text1 || !text2 || length1 < -1 || length2 < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Counted texts end at their count or at an earlier terminator.
  const std::string a = length1 < 0 ? std::string(text1) : std::string(text1, strnlen(text1, length1));
  const std::string b = length2 < 0 ? std::string(text2) : std::string(text2, strnlen(text2, length2));
  const int r = (flags & NORM_IGNORECASE) ? utf8::CompareNoCase(a.c_str(), b.c_str()) : std::strcmp(a.c_str(), b.c_str());
  return r < 0 ? CSTR_LESS_THAN : r > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

int lstrlen(LPCSTR text) { return static_cast<int>(std::strlen(OrEmpty(text))); }

LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int maxLength) {
  if (!destination || maxLength <= 0) return destination;
  const char* s = OrEmpty(source);
  CopyPart(destination, static_cast<size_t>(maxLength), s, s + strnlen(s, static_cast<size_t>(maxLength)));
  return destination;
}

int _vsnprintf(char* buffer, size_t count, const char* format, va_list args) {
  return crt_detail::CopyFormatted(buffer, count, printf_format::FormatV(format, args));
}

int _vscprintf(const char* format, va_list args) {
  return static_cast<int>(printf_format::FormatV(format, args).size());
}

int _stscanf(const char* text, const char* format, ...) {
  const std::string translated = printf_format::TranslateScanFormat(format);
  CLocaleScope cLocale;
  va_list args;
  va_start(args, format);
  const int result = std::vsscanf(OrEmpty(text), translated.c_str(), args);
  va_end(args);
  return result;
}

namespace crt_detail {

int CopyFormatted(char* buffer, size_t count, const std::string& text) {
  if (!buffer) return count == 0 ? static_cast<int>(text.size()) : -1;
  if (text.size() < count) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
  }
  std::memcpy(buffer, text.data(), count);
  return text.size() == count ? static_cast<int>(count) : -1;
}

int CopyOrEmpty(char* buffer, size_t size, const std::string& text) {
  if (!buffer || size == 0) return -1;
  if (text.size() >= size) {
    buffer[0] = '\0';
    return -1;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

int CopyWsprintf(LPSTR buffer, const std::string& text) {
  if (!buffer) return 0;
  constexpr size_t kLimit = 1024;
  CopyPart(buffer, kLimit, text.data(), text.data() + text.size());
  return static_cast<int>(std::strlen(buffer));
}

}  // namespace crt_detail
