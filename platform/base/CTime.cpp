/*
 * Converts between m_time, a count of seconds since 1970 in UTC, and calendar fields, Windows time
 * structures and formatted text. A negative m_time means no valid time: the constructors store -1
 * for input they reject, and the getters then return 0, FALSE or an empty string. The field
 * getters and Format go through GetLocalTm and so depend on the process's time zone, while
 * FormatGmt does not.
 */
#include "platform/base/CTime.h"

#include <time.h>

#include <cstring>

#include "platform/base/CLocale.h"

namespace {

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr INT64 kFileTimeEpoch = 116444736000000000LL;

INT64 FromLocalFields(int year, int month, int day, int hour, int minute, int second, int dst) {
  // Dates well before 1970 pass this check, but mktime gives them negative counts, which the
  // getters treat as no time.
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 61)
    return -1;
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative `dst` lets mktime work out whether daylight saving applies.
  t.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
  const time_t result = mktime(&t);
  // mktime quietly moves 31 April to 1 May; such a date names no moment.
  if (result == static_cast<time_t>(-1) || t.tm_mday != day || t.tm_mon != month - 1) return -1;
  return result;
}

CString FormatTm(const struct tm& t, LPCTSTR format) {
  // The Windows '#' flag (drop leading zeros) is glibc's '-'.
  std::string translated(format ? format : "");
  for (size_t i = 0; i + 1 < translated.size(); ++i) {
    if (translated[i] != '%') continue;
    if (translated[i + 1] == '#') translated[i + 1] = '-';
    // Skipping the character after '%' keeps the second half of "%%" from starting a specifier:
    // "%%#d" stays unchanged, while "%#d" becomes "%-d".
    ++i;
  }
  if (translated.empty()) return CString();
  CLocaleScope cLocale;
  std::string buffer(256, '\0');
  for (;;) {
    const size_t n = strftime(buffer.data(), buffer.size(), translated.c_str(), &t);
    // 0 is also the right length of an empty result; stop growing at a sane size.
    if (n > 0 || buffer.size() > 65536) return CString(buffer.substr(0, n));
    // The size goes from 256 by factors of 4 up to 262144, where a result of 0 is accepted as
    // empty text.
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
    : m_time(FromLocalFields(year, month, day, hour, minute, second, dst)) {}

CTime::CTime(const SYSTEMTIME& time, int dst)
    : m_time(FromLocalFields(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, dst)) {}

CTime::CTime(const FILETIME& time, int) {
  const INT64 ticks = static_cast<INT64>((static_cast<UINT64>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  // Ticks are 100 ns long, so 10000000 make a second and the fraction is dropped: 15000000 ticks
  // after the epoch give 1.
  m_time = ticks < kFileTimeEpoch ? -1 : (ticks - kFileTimeEpoch) / 10000000;
}

CTime CTime::GetCurrentTime() { return CTime(static_cast<INT64>(::time(nullptr))); }

BOOL CTime::GetLocalTm(struct tm* out) const {
  if (!out || m_time < 0) return FALSE;
  const time_t t = static_cast<time_t>(m_time);
  return localtime_r(&t, out) != nullptr;
}

BOOL CTime::GetGmtTm(struct tm* out) const {
  if (!out || m_time < 0) return FALSE;
  const time_t t = static_cast<time_t>(m_time);
  return gmtime_r(&t, out) != nullptr;
}

int CTime::LocalField(int tm::*field) const {
  struct tm t {};
  return GetLocalTm(&t) ? t.*field : 0;
}

// Testing m_time first makes an invalid time give 0 instead of 1900.
int CTime::GetYear() const { return m_time < 0 ? 0 : LocalField(&tm::tm_year) + 1900; }
int CTime::GetMonth() const { return m_time < 0 ? 0 : LocalField(&tm::tm_mon) + 1; }
int CTime::GetDay() const { return LocalField(&tm::tm_mday); }
int CTime::GetHour() const { return LocalField(&tm::tm_hour); }
int CTime::GetMinute() const { return LocalField(&tm::tm_min); }
int CTime::GetSecond() const { return LocalField(&tm::tm_sec); }
int CTime::GetDayOfWeek() const { return m_time < 0 ? 0 : LocalField(&tm::tm_wday) + 1; }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& out) const {
  struct tm t {};
  // On failure `out` is left untouched.
  if (!GetLocalTm(&t) || t.tm_year + 1900 > 30827) return FALSE;
  out.wYear = static_cast<WORD>(t.tm_year + 1900);
  out.wMonth = static_cast<WORD>(t.tm_mon + 1);
  // Both structures count weekdays from Sunday as 0, so nothing is added here, whereas
  // GetDayOfWeek returns 1 for Sunday.
  out.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  out.wDay = static_cast<WORD>(t.tm_mday);
  out.wHour = static_cast<WORD>(t.tm_hour);
  out.wMinute = static_cast<WORD>(t.tm_min);
  out.wSecond = static_cast<WORD>(t.tm_sec);
  out.wMilliseconds = 0;
  return TRUE;
}

CString CTime::Format(LPCTSTR format) const {
  struct tm t {};
  return GetLocalTm(&t) ? FormatTm(t, format) : CString();
}

CString CTime::FormatGmt(LPCTSTR format) const {
  struct tm t {};
  return GetGmtTm(&t) ? FormatTm(t, format) : CString();
}
