/*
 * Formats into a local buffer first and copies the text out only if it fits whole, so a buffer
 * that is too small stays unwritten.
 */
#include "platform/base/ByteSizeText.h"

#include <cstdio>

LPSTR StrFormatByteSize64A(LONGLONG size, LPSTR buffer, UINT length) {
  if (!buffer || length == 0) return nullptr;
  char text[32];
  // Negative sizes also end up here and print as bytes.
  if (size < 1024) {
    std::snprintf(text, sizeof(text), "%lld bytes", static_cast<long long>(size));
  } else {
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    // Hundredths of the unit, in integers so that the digits are cut.
    unsigned long long value = static_cast<unsigned long long>(size);
    int unit = 0;
    unsigned long long hundredths = value * 100 / 1024;
    // 1536 gives 150, "1.50 KB". 1024000 gives 100000, a full 1000 KB, so it moves up a unit: 1000
    // * 100 / 1024 is 97, "0.97 MB".
    while (hundredths >= 100000 && unit < 5) {
      value /= 1024;
      ++unit;
      hundredths = value * 100 / 1024;
    }
    const unsigned long long whole = hundredths / 100;
    const unsigned long long fraction = hundredths % 100;
    if (whole >= 100)
      std::snprintf(text, sizeof(text), "%llu %s", whole, kUnits[unit]);
    else if (whole >= 10)
      std::snprintf(text, sizeof(text), "%llu.%llu %s", whole, fraction / 10, kUnits[unit]);
    else
      std::snprintf(text, sizeof(text), "%llu.%02llu %s", whole, fraction, kUnits[unit]);
  }
  const int needed = std::snprintf(nullptr, 0, "%s", text);
  // The terminator needs room too: "1.50 KB" takes a length of 8.
  if (needed < 0 || static_cast<UINT>(needed) >= length) return nullptr;
  std::snprintf(buffer, length, "%s", text);
  return buffer;
}
