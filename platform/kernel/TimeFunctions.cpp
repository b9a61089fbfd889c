/*
 * Provides tick counts, sleeping and calendar conversions in the Windows forms. Present time comes
 * from Clock::Current(), so an installed clock steers the tick counts and dates, while Sleep waits
 * in real time. Calendar work goes through day numbers: DaysFromCivil and CivilFromDays count from
 * 1970, FILETIME counts 100 ns ticks from 1601, and one constant joins the two. Local time is UTC
 * ticks moved by the present zone offset in Shift, which rejects results outside the signed 64-bit
 * range's positive half.
 */
#include <sched.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "platform/base/WinError.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Time.h"
#include "platform/kernel/TimeFunctions.h"

namespace platform {

// Counts from 1 January 1970 as day 0, so 2 January 1970 gives 1 and earlier dates are negative.
// The caller must pass a valid date.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year)), std::chrono::month(month),
                                         std::chrono::day(day)};
  return std::chrono::sys_days(date).time_since_epoch().count();
}

void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
  const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
  year = static_cast<int>(date.year());
  month = static_cast<unsigned>(date.month());
  day = static_cast<unsigned>(date.day());
}

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// 0 for a month out of range, so no day number can pass as valid in it.
int DaysInMonth(int64_t year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DayOfWeek(int64_t year, unsigned month, unsigned day) {
  // 1 January 1970 was a Thursday.
  const int64_t weekday = (DaysFromCivil(year, month, day) + 4) % 7;
  // The remainder keeps the sign of the dividend: 27 December 1969 is day -5, (-5 + 4) % 7 is -1,
  // and adding 7 gives 6, Saturday, with Sunday as 0.
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace platform

namespace {

using platform::CivilFromDays;
using platform::Clock;
using platform::DaysFromCivil;
using platform::DaysInMonth;

constexpr uint64_t kTicksPerMillisecond = 10000;
constexpr uint64_t kTicksPerSecond = 10000000;
constexpr uint64_t kTicksPerDay = 86400 * kTicksPerSecond;
// The same distance as the day constant below: 134774 days of 86400 seconds.
constexpr int64_t kUnixEpochInFileTimeSeconds = 11644473600ll;
// Days from 1 January 1970 back to 1 January 1601, a Monday.
constexpr int64_t kDaysFrom1970To1601 = -134774;

uint64_t Join(const FILETIME& time) {
  // Widened before the shift; shifting a 32-bit value by 32 would be undefined.
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME Split(uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// Ticks below 2^63 end in the year 30828, which still fits a WORD and std::chrono::year.
SYSTEMTIME ToSystemTime(uint64_t ticks) {
  const int64_t days = static_cast<int64_t>(ticks / kTicksPerDay);
  // The time of day is peeled off unit by unit: 45296.789 s gives 12 hours with 2096.789 s left,
  // then 34 minutes with 56.789 s left, so 12:34:56.789.
  uint64_t rest = ticks % kTicksPerDay;
  int64_t year;
  unsigned month, day;
  CivilFromDays(days + kDaysFrom1970To1601, year, month, day);
  SYSTEMTIME result{};
  result.wYear = static_cast<WORD>(year);
  result.wMonth = static_cast<WORD>(month);
  result.wDay = static_cast<WORD>(day);
  // Day 0 is a Monday, which SYSTEMTIME numbers 1.
  result.wDayOfWeek = static_cast<WORD>((days + 1) % 7);
  result.wHour = static_cast<WORD>(rest / (3600 * kTicksPerSecond));
  rest %= 3600 * kTicksPerSecond;
  result.wMinute = static_cast<WORD>(rest / (60 * kTicksPerSecond));
  rest %= 60 * kTicksPerSecond;
  result.wSecond = static_cast<WORD>(rest / kTicksPerSecond);
  result.wMilliseconds = static_cast<WORD>((rest % kTicksPerSecond) / kTicksPerMillisecond);
  return result;
}

// The offset of local time from UTC now, in FILETIME ticks.
int64_t LocalOffsetTicks() {
  const uint64_t now = Clock::Current().FileTimeTicks();
  time_t seconds = static_cast<time_t>(static_cast<int64_t>(now / kTicksPerSecond) - kUnixEpochInFileTimeSeconds);
  tm local{};
  // If the zone cannot be read, local time equals UTC.
  if (!localtime_r(&seconds, &local)) return 0;
  // tm_gmtoff is in seconds, positive east of Greenwich and with daylight saving included: two
  // hours ahead is 7200 s, or 72,000,000,000 ticks.
  return static_cast<int64_t>(local.tm_gmtoff) * static_cast<int64_t>(kTicksPerSecond);
}

// Fails for ticks with the top bit set and for a result before 1601: ticks 0 moved five hours back
// would be negative. The result is written only on success.
bool Shift(uint64_t ticks, int64_t offset, uint64_t& result) {
  const int64_t shifted = static_cast<int64_t>(ticks) + offset;
  if (static_cast<int64_t>(ticks) < 0 || shifted < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  result = static_cast<uint64_t>(shifted);
  return true;
}

}  // namespace

// Keeps the low 32 bits, so 4,294,967,296 ms reads as 0; differences taken in unsigned arithmetic
// survive one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

ULONGLONG GetTickCount64() { return Clock::Current().MonotonicNanoseconds() / 1000000ull; }

DWORD timeGetTime() { return GetTickCount(); }

MMRESULT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }

MMRESULT timeEndPeriod(UINT) { return TIMERR_NOERROR; }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  // The unit is nanoseconds and must match the frequency reported below.
  count->QuadPart = static_cast<LONGLONG>(Clock::Current().MonotonicNanoseconds());
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 1000000000ll;
  return TRUE;
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  // Handled apart because as a plain number it would end after about 49.7 days.
  if (milliseconds == INFINITE) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD SleepEx(DWORD milliseconds, BOOL) {
  Sleep(milliseconds);
  return 0;
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
  if (time) *time = Split(Clock::Current().FileTimeTicks());
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (time) *time = ToSystemTime(Clock::Current().FileTimeTicks());
}

void GetLocalTime(LPSYSTEMTIME time) {
  uint64_t local;
  // When the shift fails, the caller's structure is left untouched.
  if (time && Shift(Clock::Current().FileTimeTicks(), LocalOffsetTicks(), local)) *time = ToSystemTime(local);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime) {
  if (!systemTime || !fileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const SYSTEMTIME& t = *systemTime;
  // The month is checked before DaysInMonth uses it, and wDayOfWeek is not read. Stopping at 30827
  // keeps the result below 2^63 ticks, a point reached during 30828.
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
      t.wDay > DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
      t.wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Subtracting the negative constant moves the origin to 1601: 1 January 1970 becomes day 134774,
  // and no accepted date gives a negative number.
  const uint64_t days = static_cast<uint64_t>(DaysFromCivil(t.wYear, t.wMonth, t.wDay) - kDaysFrom1970To1601);
  const uint64_t seconds = static_cast<uint64_t>(t.wHour) * 3600 + t.wMinute * 60u + t.wSecond;
  *fileTime = Split(days * kTicksPerDay + seconds * kTicksPerSecond + t.wMilliseconds * kTicksPerMillisecond);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  // A value with the top bit set is refused, as in Shift.
  if (!fileTime || !systemTime || static_cast<int64_t>(Join(*fileTime)) < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *systemTime = ToSystemTime(Join(*fileTime));
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  uint64_t local;
  if (!fileTime || !localFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!Shift(Join(*fileTime), LocalOffsetTicks(), local)) return FALSE;
  *localFileTime = Split(local);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
  uint64_t utc;
  if (!fileTime || !localFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The negated offset undoes FileTimeToLocalFileTime only while the zone's present offset is the
  // same for both calls.
  if (!Shift(Join(*localFileTime), -LocalOffsetTicks(), utc)) return FALSE;
  *fileTime = Split(utc);
  return TRUE;
}

// Compares the joined 64-bit values, since the low halves alone say nothing when the high ones
// differ. Neither pointer may be null.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second) {
  const uint64_t a = Join(*first);
  const uint64_t b = Join(*second);
  return a < b ? -1 : (a > b ? 1 : 0);
}
