/*
 * Turns byte counts and minutes into short display texts, picking unit and precision from the
 * number's magnitude.
 */
#include "ui/stats/SizeFormats.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t kMinutesPerDay = 1440;
}  // namespace

CString FormatByteSize(int64_t bytes) {
  // Zero (and a nonsense negative count) has no logarithm.
  if (bytes <= 0) return "0 GB";
  // The count of decimal digits picks the unit, while the division uses powers of 1024: 1000 bytes
  // have digits 3 and read "0.98 KB".
  int digits = static_cast<int>(std::floor(std::log10(static_cast<double>(bytes))));
  static const char* const kUnits[] = {"Bytes(s)", "KB", "MB", "GB"};
  const char* unit = kUnits[std::min(digits / 3, 3)];
  // The lower bound keeps small counts free of decimals (5 bytes give "5 Bytes(s)"); the upper one
  // does so from 10^11 bytes on.
  digits = std::clamp(digits, 2, 11);
  const int decimals = 2 - digits % 3;
  const double divisor = std::pow(1024.0, std::min(digits / 3, 3));
  CString format;
  format.Format("%%.%if %s", decimals, unit);
  CString text;
  text.Format(format.GetString(), static_cast<double>(bytes) / divisor);
  return text;
}

CString FormatPlayLength(int32_t minutes) {
  minutes = std::max(minutes, 0);
  const int32_t days = minutes / kMinutesPerDay;
  // 1500 minutes are 1 day with 60 left over, giving "1:01:00".
  const int32_t hours = minutes % kMinutesPerDay / 60;
  CString text;
  if (days == 0)
    text.Format("%02i:%02i", hours, minutes % 60);
  else
    text.Format("%i:%02i:%02i", days, hours, minutes % 60);
  return text;
}
