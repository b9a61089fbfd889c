#include "foundation/text/ParseFirstNumber.h"

#include <cstdint>
#include <limits>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool ParseFirstNumber(LPCSTR text, LONG& value) {
  if (!text) return false;
  // UTF-8 lead and continuation bytes are never ASCII digits, so a byte-wise
  // scan steps over multi-byte characters whole.
  const char* p = text;
  while (*p && !IsDigit(*p)) ++p;
  if (!*p) return false;
  const bool negative = p > text && p[-1] == '-';
  constexpr int64_t kMax = std::numeric_limits<LONG>::max();
  const int64_t limit = negative ? kMax + 1 : kMax;
  int64_t magnitude = 0;
  for (; IsDigit(*p); ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > limit) magnitude = limit;
  }
  value = static_cast<LONG>(negative ? -magnitude : magnitude);
  return true;
}
