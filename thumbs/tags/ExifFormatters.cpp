/*
 * Turns tag values into display text for the rows of the tag table. Each formatter first makes
 * sure there is a value, then reads it either through the tag's typed getters or straight from its
 * bytes, with the length bounded by ValueLength. Failures are returned as codes and leave `out`
 * untouched.
 */
#include "thumbs/tags/ExifFormatters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/base/Utf8.h"
#include "thumbs/tags/CExifContext.h"
#include "thumbs/tags/CExifTag.h"
#include "thumbs/tags/ExifCodes.h"

namespace RvExif {
namespace {

constexpr size_t kCommentLimit = 1024;

// The byte count comes from the photo's own count field, so it is capped at the size of a segment.
size_t ValueLength(const CExifTag& tag) {
  const unsigned long long bytes = tag.GetByteCount();
  return bytes > kExifSegmentLimit ? kExifSegmentLimit : static_cast<size_t>(bytes);
}

// Characters [first, first + count) of the value as a decimal number; -1 when
// they are not all digits or stand past the value.
int Number(const BYTE* value, size_t length, size_t first, size_t count) {
  // The range test comes first, so a truncated date gives -1 instead of reading past the value.
  if (first + count > length) return -1;
  int n = 0;
  for (size_t i = first; i < first + count; ++i) {
    if (value[i] < '0' || value[i] > '9') return -1;
    n = n * 10 + (value[i] - '0');
  }
  return n;
}

// Day of the week (0 Sunday) of a proleptic Gregorian date.
int Weekday(int year, int month, int day) {
  // The month offsets assume a year that starts in March, so January and February count with the
  // year before. For 7 May 2024: 2024 + 506 - 20 + 5 + 0 + 7 = 2522, and 2522 % 7 = 2, a Tuesday.
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

std::locale UserTimeLocale() {
  try {
    // Just the time category follows the user, so numbers keep the classic format. std::locale("")
    // throws when the environment names an unknown locale; the classic one then serves.
    return std::locale(std::locale::classic(), std::locale(""), std::locale::time);
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

}  // namespace

DWORD FormatText(CExifTag& tag, std::string& out) {
  if (!tag.HasValue()) return kExifNoValue;
  if (tag.GetType() != kExifAscii) return kExifFailed;
  const char* value = reinterpret_cast<const char*>(tag.GetValue());
  const size_t length = ValueLength(tag);
  // Stops at the first zero or at the end of the value, so text without a terminator is read
  // correctly.
  out.assign(value, strnlen(value, length));
  return kExifOk;
}

DWORD FormatDateTime(CExifTag& tag, std::string& out) {
  if (!tag.HasValue()) return kExifNoValue;
  const BYTE* v = tag.GetValue();
  const size_t length = ValueLength(tag);
  // Fixed positions of "YYYY:MM:DD HH:MM:SS"; the separators themselves are not checked. A date
  // filled with blanks gives -1 and fails below.
  const int year = Number(v, length, 0, 4), month = Number(v, length, 5, 2), day = Number(v, length, 8, 2);
  const int hour = Number(v, length, 11, 2), minute = Number(v, length, 14, 2), second = Number(v, length, 17, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || minute < 0 || second < 0)
    return kExifFailed;
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  // put_time derives nothing by itself: %A prints the name for tm_wday, so the weekday must be
  // worked out here.
  when.tm_wday = Weekday(year, month, day);
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  std::ostringstream text;
  text.imbue(UserTimeLocale());
  text << std::put_time(&when, "%A") << ',' << day << '.' << std::put_time(&when, "%B %Y") << ',';
  char time[40];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
  out = text.str() + time;
  return kExifOk;
}

DWORD FormatShortValue(CExifTag& tag, std::string& out) {
  WORD value = 0;
  if (const DWORD code = tag.GetShort(&value)) return code;
  out = std::to_string(static_cast<unsigned>(value));
  return kExifOk;
}

DWORD FormatLongValue(CExifTag& tag, std::string& out) {
  DWORD value = 0;
  // GetLong takes a SHORT too, so a value stored that way still prints.
  if (const DWORD code = tag.GetLong(&value)) return code;
  out = std::to_string(value);
  return kExifOk;
}

DWORD FormatUserComment(CExifTag& tag, std::string& out) {
  if (!tag.HasValue()) return kExifNoValue;
  const BYTE* v = tag.GetValue();
  const size_t length = ValueLength(tag);
  // The code must match and the rest of the 8 bytes be zeros or blanks. The length test also keeps
  // these reads inside the value.
  auto codeIs = [&](const char* code) {
    return length >= 8 && std::memcmp(v, code, std::strlen(code)) == 0 &&
           std::all_of(v + std::strlen(code), v + 8, [](BYTE b) { return b == 0 || b == ' '; });
  };
  if (codeIs("ASCII")) {
    const char* text = reinterpret_cast<const char*>(v + 8);
    out.assign(text, strnlen(text, length - 8));
    return kExifOk;
  }
  if (codeIs("JIS")) return kExifNotJpeg;
  if (codeIs("UNICODE")) {
    std::u16string units;
    // Units are read in the photo's byte order up to a zero unit. A lone last byte is ignored:
    // with 13 bytes, units are read at 8 and 10 and byte 12 is dropped.
    for (size_t i = 8; i + 1 < length; i += 2) {
      const char16_t unit = tag.GetContext()->Get16(v + i);
      if (unit == 0) break;
      units.push_back(unit);
    }
    const std::string text = utf8::FromUtf16(units.data(), units.size());
    out.assign(text, 0, utf8::FitLength(text.data(), text.size(), kCommentLimit));
    return kExifOk;
  }
  // Unlisted codes and values under 8 bytes end here; the result is kExifOk, so the code alone
  // does not reveal the substitute text.
  out = "Kommentar nicht lesbar";
  return kExifOk;
}

}  // namespace RvExif
