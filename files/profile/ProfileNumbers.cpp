// Numbers in private profile files.

#include "files/profile/ProfileNumbers.h"

#include <cstdio>

#include "platform/base/CString.h"
#include "platform/registry/Profile.h"

namespace {
// The size counts the terminator, so at most 99 characters of a stored value are read.
constexpr DWORD kTextSize = 100;
}  // namespace

void WriteProfileLong(const char* section, const char* key, LONG value, const char* file) {
  CString text;
  text.Format("%ld", value);
  WritePrivateProfileStringA(section, key, text, file);
}

LONG ReadProfileLong(const char* section, const char* key, LONG defaultValue, const char* file) {
  CString fallback;
  // The default goes in as text, so a missing key runs through the same parsing as a stored
  // number.
  fallback.Format("%ld", defaultValue);
  char text[kTextSize] = {};
  GetPrivateProfileStringA(section, key, fallback, text, kTextSize, file);
  // Parsed in 64 bits so that a stored number beyond the LONG range is clamped: 3000000000 gives
  // 2147483647.
  long long value = 0;
  if (std::sscanf(text, "%lld", &value) != 1) return defaultValue;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(value);
}

void WriteProfileDouble(const char* section, const char* key, double value, const char* file) {
  CString text;
  // Six decimals are kept: 29.97 is stored as "29.970000".
  text.Format("%lf", value);
  WritePrivateProfileStringA(section, key, text, file);
}
