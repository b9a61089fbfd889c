/*
 * Builds a span from calendar parts and prints it by a small format language read one character at
 * a time.
 */
#include "platform/base/CTimeSpan.h"

#include <cstdlib>

// Widening the days first keeps the arithmetic in 64 bits. Parts may exceed their usual range: 1,
// 2, 3, 4 gives 93784 seconds and 25 hours gives 90000.
CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_span(((static_cast<INT64>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

CString CTimeSpan::Format(LPCTSTR format) const {
  CString out;
  for (const char* p = format ? format : ""; *p; ++p) {
    // A percent sign that ends the format has no code after it and is copied as it is.
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'D': out.AppendFormat("%I64d", GetDays()); break;
      case 'H': out.AppendFormat("%02d", std::abs(GetHours())); break;
      case 'M': out.AppendFormat("%02d", std::abs(GetMinutes())); break;
      case 'S': out.AppendFormat("%02d", std::abs(GetSeconds())); break;
      case '%': out += '%'; break;
      // An unknown code is kept along with its percent sign.
      default: out += '%', out += *p;
    }
  }
  return out;
}
