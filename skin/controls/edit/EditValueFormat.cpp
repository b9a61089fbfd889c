#include "skin/controls/edit/EditValueFormat.h"

#include <cstdio>
#include <cstring>

#include "platform/base/CLocale.h"
#include "platform/base/CRT.h"

namespace {

constexpr size_t kMaxFormat = 511;  // the init record's field, less its terminator
constexpr int kMaxDigits = 2;       // width and precision stay below 100

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips up to kMaxDigits digits; false when there are more.
bool SkipDigits(const char*& p) {
  int n = 0;
  while (IsDigit(*p)) {
    if (++n > kMaxDigits) return false;
    ++p;
  }
  return true;
}

}  // namespace

bool IsValueFormat(const char* format) {
  if (!format || std::strlen(format) > kMaxFormat) return false;
  int conversions = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (IsFlag(*p)) ++p;
    if (!SkipDigits(p)) return false;
    if (*p == '.') {
      ++p;
      if (!SkipDigits(p)) return false;
    }
    if (*p == 'l') ++p;
    if (!std::strchr("fFeEgG", *p) || *p == '\0') return false;
    ++conversions;
  }
  return conversions == 1;
}

std::string FormatEditValue(const char* format, double value) {
  CLocaleScope c;
  char buffer[512];
  // The format is checked just before it is used: it comes from skin files.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(buffer, sizeof buffer, IsValueFormat(format) ? format : "%.2f", value);
#pragma GCC diagnostic pop
  return buffer;
}

bool ParseEditValue(const char* text, double* value) {
  if (!text) return false;
  char* end = nullptr;
  const double v = _strtod_c(text, &end);
  if (end == text) return false;
  // strtod also reads "inf" and "nan", which no number edit can hold.
  if (v != v || v > 1e300 || v < -1e300) return false;
  if (value) *value = v;
  return true;
}
