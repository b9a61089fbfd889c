#pragma once
// The text forms of numbers in settings files, always in the C locale
// whatever the user's locale: decimal integers read like the C library's
// conversion (saturating), doubles written with six decimals, 64-bit
// values in hexadecimal.

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CRVIniValueText {
 public:
  // Leading white space and a sign are accepted, parsing stops at the first
  // non-digit; no digits give 0 (and `converted` false). Out-of-range
  // values saturate at `lowest` or `highest`.
  static INT64 ParseDecimal(std::string_view text, INT64 lowest, INT64 highest, bool* converted);
  // False when the text does not start (after white space) with a number.
  static bool ParseDouble(std::string_view text, double& value);
  static std::string FormatDouble(double value);
  // Trims " \/()[].,_" at both ends; 1 to 16 digits remain or false.
  static bool ParseHex64(std::string_view text, INT64& value);
  static std::string FormatHex64(INT64 value);
};
