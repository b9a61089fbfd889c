#include "skin/controls/edit/EditValueFormat.h"

#include <cstdio>

#include "platform/base/CLocale.h"
#include "platform/base/CRT.h"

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
