/*
 * Checks tick counts, conversions between calendar fields and 64-bit file times, local time,
 * process times and date text. Where an exact value is needed, a TestClock is installed and moved
 * by hand, so that the Win32-style calls read it instead of real time. The clock, the TZ variable
 * and LC_TIME are shared by the whole process, so a test that changes one puts it back before it
 * ends.
 */
#include <stdlib.h>
#include <time.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/TimeFunctions.h"

namespace {

using platform::Clock;
using platform::TestClock;

// Installs a test clock for the life of a test.
class TestClockScope {
 public:
  // Stores the address of a clock owned by the test. The scope must be declared after the clock,
  // so that it is destroyed first and no pointer to a dead clock stays installed.
  explicit TestClockScope(TestClock& clock) { Clock::Install(&clock); }
  ~TestClockScope() { Clock::Install(nullptr); }
};

// A file time counts units of 100 nanoseconds, 10000 to the millisecond.
constexpr uint64_t kTicksPerMs = 10000;

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
uint64_t Ticks(const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

FILETIME FromTicks(uint64_t ticks) {
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

TEST(TickCount, WrapsAfterFortyNineDaysWhileTheSixtyFourBitCountGoesOn) {
  // Sixteen milliseconds before the 32-bit count wraps. Moving on by 0x20 gives 0x100000010, whose
  // low 32 bits are 0x10, and 0x10 - 0xFFFFFFF0 is 0x20 again in unsigned arithmetic.
  TestClock clock(0xFFFFFFF0ull);
  TestClockScope scope(clock);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
  const DWORD before = GetTickCount();
  clock.AdvanceMilliseconds(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_EQ(GetTickCount64(), 0x100000010ull);
  EXPECT_EQ(GetTickCount() - before, 0x20u) << "unsigned differences survive the wrap";
}

TEST(TickCount, PerformanceCounterFollowsTheClock) {
  TestClock clock(1000);
  TestClockScope scope(clock);
  LARGE_INTEGER frequency, start, end;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  ASSERT_TRUE(QueryPerformanceCounter(&start));
  clock.AdvanceMilliseconds(250);
  ASSERT_TRUE(QueryPerformanceCounter(&end));
  // Multiplied before dividing; the other way round, integer division would turn a quarter of a
  // second into 0.
  EXPECT_EQ((end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart, 250);
  EXPECT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
  EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
}

TEST(TickCount, TheSystemClockMovesWithRealTime) {
  const ULONGLONG start = GetTickCount64();
  Sleep(30);
  const ULONGLONG elapsed = GetTickCount64() - start;
  // Allows one millisecond less than the sleep; no upper limit is set, as a busy machine may take
  // longer.
  EXPECT_GE(elapsed, 29u);
  EXPECT_EQ(SleepEx(0, TRUE), 0u);
}

TEST(SystemTime, ConvertsBothWaysAtKnownDates) {
  // The fields run year, month, weekday, day, hour, minute, second, millisecond, with Sunday as 0:
  // {2024, 2, 4, 29, ...} is Thursday, 29 February.
  struct Case {
    const char* what;
    SYSTEMTIME time;
    uint64_t ticks;
  } cases[] = {
      {"the first moment", {1601, 1, 1, 1, 0, 0, 0, 0}, 0},
      {"the Unix epoch", {1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ull},
      {"a leap day", {2024, 2, 4, 29, 13, 45, 30, 250}, 133536879302500000ull},
      {"the last millisecond of a century", {1999, 12, 5, 31, 23, 59, 59, 999}, 125911583999990000ull},
      {"a century that is no leap year", {2100, 3, 1, 1, 0, 0, 0, 0}, 157520160000000000ull},
  };
  for (const auto& c : cases) {
    FILETIME fileTime{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &fileTime)) << c.what;
    EXPECT_EQ(Ticks(fileTime), c.ticks) << c.what;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back)) << c.what;
    // Compares the weekday too, so the conversion back has to work it out from the date. The
    // structure is eight 16-bit fields without padding, which is what makes memcmp valid.
    EXPECT_EQ(memcmp(&back, &c.time, sizeof back), 0)
        << c.what << ": " << back.wYear << "-" << back.wMonth << "-" << back.wDay << " dow " << back.wDayOfWeek;
  }
}

TEST(SystemTime, RefusesFieldsOutOfRange) {
  struct Case {
    const char* what;
    SYSTEMTIME time;
  } cases[] = {
      {"month 13", {2020, 13, 0, 1, 0, 0, 0, 0}},
      {"29 February of a common year", {2023, 2, 0, 29, 0, 0, 0, 0}},
      {"day 0", {2020, 1, 0, 0, 0, 0, 0, 0}},
      {"hour 24", {2020, 1, 0, 1, 24, 0, 0, 0}},
      {"millisecond 1000", {2020, 1, 0, 1, 0, 0, 0, 1000}},
      {"before 1601", {1600, 12, 0, 31, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    FILETIME fileTime{1, 1};
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&c.time, &fileTime)) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.what;
  }
  // With the top bit set the count is negative as a signed 64-bit number, and such a time is
  // refused.
  FILETIME negative{0, 0x80000000u};
  SYSTEMTIME out{};
  EXPECT_FALSE(FileTimeToSystemTime(&negative, &out));
}

TEST(SystemTime, CurrentTimeComesFromTheClock) {
  TestClock clock(0, 133536879302500000ull);
  TestClockScope scope(clock);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2024);
  EXPECT_EQ(now.wMonth, 2);
  EXPECT_EQ(now.wDay, 29);
  EXPECT_EQ(now.wHour, 13);
  FILETIME fileTime{};
  GetSystemTimeAsFileTime(&fileTime);
  EXPECT_EQ(Ticks(fileTime), 133536879302500000ull);
  clock.AdvanceMilliseconds(1500);
  GetSystemTimeAsFileTime(&fileTime);
  EXPECT_EQ(Ticks(fileTime), 133536879302500000ull + 1500 * kTicksPerMs);
}

TEST(SystemTime, LocalTimeUsesTheZoneOffsetOfNow) {
  const char* saved = getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string old = saved ? saved : "";
  setenv("TZ", "XYZ-2", 1);  // two hours east of UTC, no daylight saving
  tzset();
  TestClock clock(0, 133536879302500000ull);
  TestClockScope scope(clock);
  FILETIME utc = FromTicks(133536879302500000ull), local{}, back{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  // Two hours are 72,000,000,000 ticks, and 13:45 UTC therefore reads as hour 15 below.
  EXPECT_EQ(Ticks(local) - Ticks(utc), 2ull * 3600 * 1000 * kTicksPerMs);
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(Ticks(back), Ticks(utc));
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_EQ(now.wHour, 15);
  if (saved)
    setenv("TZ", old.c_str(), 1);
  else
    unsetenv("TZ");
  // Needed after the variable is restored as well, or the C library would go on using the test's
  // zone.
  tzset();
}

TEST(SystemTime, CompareFileTimeOrdersByBothHalves) {
  struct Case {
    FILETIME a, b;
    LONG expected;
  } cases[] = {
      {{5, 1}, {5, 1}, 0},
      {{0xFFFFFFFFu, 1}, {0, 2}, -1},  // the high half decides
      {{7, 3}, {6, 3}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareFileTime(&c.a, &c.b), c.expected);
}

}  // namespace

namespace {

ULONGLONG Value(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

TEST(ProcessTimes, TheCurrentProcessStartedBeforeNowAndOthersAreRefused) {
  // The exit time starts non-zero, so the zero expected below shows that the call wrote it for a
  // process still running.
  FILETIME creation{}, exitTime{1, 1}, kernel{}, user{};
  ASSERT_TRUE(GetProcessTimes(GetCurrentProcess(), &creation, &exitTime, &kernel, &user));
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  EXPECT_LE(Value(creation), Value(now));
  EXPECT_LT(Value(now) - Value(creation), 3600ull * 10000000ull) << "the test process started just now";
  EXPECT_EQ(Value(exitTime), 0u);
  // Burn a little processor time: it must show.
  volatile ULONGLONG sum = 0;
  // The sum is volatile, so the compiler can't drop the loop and the processor time is really
  // spent.
  for (ULONGLONG i = 0; i < 20000000ull; ++i) sum = sum + i;
  FILETIME kernel2{}, user2{};
  ASSERT_TRUE(GetProcessTimes(GetCurrentProcess(), nullptr, nullptr, &kernel2, &user2));
  EXPECT_GT(Value(kernel2) + Value(user2), 0u);

  SetLastError(0);
  EXPECT_FALSE(GetProcessTimes(reinterpret_cast<HANDLE>(0x1234), &creation, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// The calendar's arithmetic that every date of the program goes through:
// day numbers (from 1 January 1970) and back across centuries, leap-year
// rules, month lengths and weekdays.
TEST(CivilDates, DayNumbersMonthLengthsAndWeekdays) {
  // The rows sit on the edges of the rules: 1900 and 2100 have 28 days in February, 1600 and 2000
  // have 29. Days before 1970 are negative, so 31 December 1969 is -1. The -134774 of 1601 times
  // 864,000,000,000 ticks a day is the file time of the Unix epoch.
  struct Case {
    int64_t year;
    unsigned month, day;
    int64_t number;
    int weekday;  // 0 Sunday
    int monthDays;
  };
  const Case cases[] = {
      {1970, 1, 1, 0, 4, 31},         {1969, 12, 31, -1, 3, 31},       {2000, 2, 29, 11016, 2, 29},
      {1900, 2, 28, -25509, 3, 28},   {2024, 2, 29, 19782, 4, 29},     {1601, 1, 1, -134774, 1, 31},
      {1858, 11, 17, -40587, 3, 30},  {2100, 2, 28, 47540, 0, 28},     {1600, 2, 29, -135081, 2, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(platform::DaysFromCivil(c.year, c.month, c.day), c.number);
    int64_t year = 0;
    unsigned month = 0, day = 0;
    platform::CivilFromDays(c.number, year, month, day);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(platform::DayOfWeek(c.year, c.month, c.day), c.weekday);
    EXPECT_EQ(platform::DaysInMonth(c.year, static_cast<int>(c.month)), c.monthDays);
  }
  // A month outside 1 to 12 gives 0 days, so no day number can be valid in it.
  EXPECT_EQ(platform::DaysInMonth(2024, 0), 0);
  EXPECT_EQ(platform::DaysInMonth(2024, 13), 0);
}

// A date is written as the user's locale orders it, with the year whole,
// as the date field that edits it shows it: a photo of 1998 and one of
// 2027 must not both read "..98" and "..27" beside a field showing 1998.
TEST(DateFormat, TheUsersOrderWithTheWholeYear) {
  const char* before = getenv("LC_TIME");
  const std::string kept = before ? before : "";
  // Pins the order to month, day, year, whatever locale the tests run under.
  setenv("LC_TIME", "C", 1);
  const struct {
    WORD year, month, day;
    const char* shown;
  } cases[] = {{1998, 7, 20, "07/20/1998"}, {2027, 1, 2, "01/02/2027"}, {1900, 1, 1, "01/01/1900"}};
  for (const auto& c : cases) {
    SYSTEMTIME date{};
    date.wYear = c.year;
    date.wMonth = c.month;
    date.wDay = c.day;
    char text[64] = {};
    // The returned length includes the terminator: "07/20/1998" has 10 characters and gives 11.
    EXPECT_EQ(GetDateFormat(0, 0, &date, nullptr, text, sizeof text), static_cast<int>(std::strlen(c.shown)) + 1);
    EXPECT_STREQ(text, c.shown);
  }
  // A variable that was unset is removed again, not left behind as an empty string.
  if (before) setenv("LC_TIME", kept.c_str(), 1); else unsetenv("LC_TIME");
}

}  // namespace
