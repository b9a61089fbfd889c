/*
 * Converts settings values between text and numbers without keeping any state, so the calls need
 * no order. Text after the number is ignored by the decimal and double parsers. The double and
 * hexadecimal parsers report failure by returning false and then leave the output argument
 * untouched, while the decimal one returns 0 and clears its optional flag.
 */
#include "foundation/ini/CRVIniValueText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
// Comparing fixed ranges, tab to carriage return plus the blank, keeps the result independent of
// the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int RVIniValueTextHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to 8 hexadecimal digits; stops at the first character that is none.
UINT64 ParseHexPart(std::string_view part) {
  UINT64 value = 0;
  for (char c : part) {
    const int digit = RVIniValueTextHexValue(c);
    if (digit < 0) break;
    value = value << 4 | static_cast<UINT64>(digit);
  }
  return value;
}
}  // namespace

INT64 CRVIniValueText::ParseDecimal(std::string_view text, INT64 lowest, INT64 highest, bool* converted) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulate the magnitude with room to spare, then clamp.
  const unsigned __int128 cap = static_cast<unsigned __int128>(std::numeric_limits<UINT64>::max()) + 1;
  unsigned __int128 magnitude = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
    // The cap is 2^64, beyond any INT64 limit, so clamping after each digit keeps endless input
    // from wrapping the 128-bit value and still saturates below.
    if (magnitude > cap) magnitude = cap;
  }
  if (converted) *converted = digits;
  if (!digits) return 0;
  if (negative) {
    // Adding 1 before negating avoids overflow: for the smallest INT64, -(lowest + 1) is 2^63 - 1,
    // and the last + 1 makes 2^63 in 128 bits.
    const unsigned __int128 limit = lowest < 0 ? static_cast<unsigned __int128>(-(lowest + 1)) + 1 : 0;
    if (magnitude >= limit) return lowest;
    return -static_cast<INT64>(magnitude);
  }
  if (magnitude >= static_cast<unsigned __int128>(highest)) return highest;
  return static_cast<INT64>(magnitude);
}

bool CRVIniValueText::ParseDouble(std::string_view text, double& value) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  // from_chars accepts a minus but no plus, so a plus has to be skipped here.
  if (i < text.size() && text[i] == '+') ++i;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  // A second sign after '+' is not a number.
  if (i > 0 && text[i - 1] == '+' && first < last && *first == '-') return false;
  double parsed = 0;
  const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument || result.ptr == first) return false;
  // Out-of-range values saturate like the C library's conversion.
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves parsed unchanged on a range error, so the result is chosen from the text:
    // 1e-999 gives 0, -1e999 gives minus infinity.
    const bool negative = first < last && *first == '-';
    bool tiny = true;
    for (const char* p = first; p < result.ptr; ++p)
      if (*p == 'e' || *p == 'E') {
        tiny = p + 1 < result.ptr && p[1] == '-';
        break;
      }
    parsed = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) parsed = -parsed;
  }
  value = parsed;
  return true;
}

std::string CRVIniValueText::FormatDouble(double value) {
  // The largest double has 309 digits before the point; with sign, point and six decimals that is
  // 317 characters.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  return std::string(buffer, result.ptr);
}

bool CRVIniValueText::ParseHex64(std::string_view text, INT64& value) {
  constexpr std::string_view kTrim = " \\/()[].,_";
  const size_t first = text.find_first_not_of(kTrim);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kTrim) - first + 1);
  if (text.empty() || text.size() > 16) return false;
  UINT64 low, high = 0;
  if (text.size() <= 8) {
    low = ParseHexPart(text);
  } else {
    // The last eight characters form the low half: 123456789 splits into 1 and 23456789.
    low = ParseHexPart(text.substr(text.size() - 8));
    high = ParseHexPart(text.substr(0, text.size() - 8));
  }
  value = static_cast<INT64>(high << 32 | (low & 0xFFFFFFFFu));
  return true;
}

std::string CRVIniValueText::FormatHex64(INT64 value) {
  char buffer[17];
  // The unsigned cast writes the bit pattern, so -1 becomes sixteen f digits, which ParseHex64
  // reads back as -1.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<UINT64>(value), 16);
  return std::string(buffer, result.ptr);
}
