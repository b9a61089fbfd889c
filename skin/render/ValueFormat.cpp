#include "skin/render/ValueFormat.h"

#include <cstring>

namespace {

constexpr size_t kMaxFormat = 511;  // an init record's field, less its terminator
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
    if (*p == '\0' || !std::strchr("fFeEgG", *p)) return false;
    ++conversions;
  }
  return conversions == 1;
}
