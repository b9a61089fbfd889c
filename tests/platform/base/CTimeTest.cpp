/*
 * Checks conversions between local calendar fields, seconds in UTC, file times and formatted text,
 * and the arithmetic of CTime with CTimeSpan. The fixture fixes the zone, so the expected local
 * hours do not depend on the machine. The system clock matters in one check alone, that of the
 * current time.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/CTime.h"

namespace {

// Runs each test in a fixed time zone (Central European, with summer time)
// and puts the caller's zone back afterwards.
class CTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old value is copied before setenv runs, because setenv may invalidate the pointer that
    // getenv returned.
    if (const char* tz = std::getenv("TZ")) m_saved = tz;
    // POSIX writes the offset with the sign reversed, so -1 means one hour ahead of UTC. The two
    // rules switch on the last Sundays of March and October. tzset makes the C library take up the
    // new value.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (m_saved) setenv("TZ", m_saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at all, in which case TearDown removes the variable instead of
  // leaving an empty one.
  std::optional<std::string> m_saved;
};

TEST_F(CTimeTest, CalendarFieldsAreLocal) {
  const CTime t(2024, 7, 14, 9, 30, 5);
  EXPECT_EQ(t.GetTime(), 1720942205) << "07:30:05 UTC in summer time";
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 7);
  EXPECT_EQ(t.GetDay(), 14);
  EXPECT_EQ(t.GetHour(), 9);
  EXPECT_EQ(t.GetMinute(), 30);
  EXPECT_EQ(t.GetSecond(), 5);
  EXPECT_EQ(t.GetDayOfWeek(), 1) << "a Sunday";

  SYSTEMTIME st{};
  ASSERT_TRUE(t.GetAsSystemTime(st));
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wHour, 9);
  // SYSTEMTIME counts Sunday as 0, while GetDayOfWeek above gives 1 for the same day.
  EXPECT_EQ(st.wDayOfWeek, 0);
  EXPECT_EQ(CTime(st), t) << "SYSTEMTIME round trip";
}

TEST_F(CTimeTest, ConstructionFromOtherForms) {
  // 2001-01-01 00:00:00 UTC as a file time.
  const ULONGLONG ticks = 116444736000000000ULL + 978307200ULL * 10000000ULL;
  // The 64-bit tick count is split into its low half, kept by the narrowing cast, and its high
  // half.
  const FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  EXPECT_EQ(CTime(ft).GetTime(), 978307200);
  EXPECT_EQ(CTime(ft).GetHour(), 1) << "file times are UTC, read back in local time";

  struct Case {
    const char* what;
    CTime time;
  } invalid[] = {
      {"31 April", CTime(2024, 4, 31, 0, 0, 0)},
      {"month 13", CTime(2024, 13, 1, 0, 0, 0)},
      {"hour 24", CTime(2024, 1, 1, 24, 0, 0)},
      {"before 1900", CTime(1800, 1, 1, 0, 0, 0)},
  };
  // Impossible dates are refused, not carried over: 31 April does not become 1 May.
  for (const auto& c : invalid) {
    EXPECT_EQ(c.time.GetTime(), -1) << c.what;
    EXPECT_STREQ(c.time.Format("%Y"), "") << c.what;
  }
  EXPECT_EQ(CTime(2024, 2, 29, 0, 0, 0).GetDay(), 29) << "leap day";

  const CTime now = CTime::GetCurrentTime();
  // The clock may move on between the two readings, hence the tolerance of two seconds.
  EXPECT_LE(std::abs(now.GetTime() - static_cast<INT64>(std::time(nullptr))), 2);
}

TEST_F(CTimeTest, FormatTable) {
  const CTime t(2024, 3, 5, 7, 8, 9);
  // The '#' flag drops leading zeros, so day 05 prints as 5. %j is the day of the year: 31 + 29 +
  // 5 = 65 in a leap year.
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"%Y-%m-%d %H:%M:%S", "2024-03-05 07:08:09"},
      {"%#d.%#m.%Y %#H:%M", "5.3.2024 7:08"},
      {"%A, %B %d", "Tuesday, March 05"},
      {"%a %b %y", "Tue Mar 24"},
      {"%j %p %I", "065 AM 07"},
      {"100%%", "100%"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(t.Format(c.format), c.expected) << c.format;
  EXPECT_STREQ(t.FormatGmt("%H:%M"), "06:08");
  const std::string longFormat(400, 'x');
  EXPECT_EQ(t.Format(longFormat.c_str()).GetLength(), 400) << "results longer than the first buffer";
}

TEST_F(CTimeTest, SpansAndArithmetic) {
  const CTime a(2024, 1, 1, 0, 0, 0);
  const CTime b = a + CTimeSpan(1, 2, 3, 4);
  const CTimeSpan span = b - a;
  // 86400 + 7200 + 180 + 4 seconds. GetHours gives the 2 left over after whole days, GetTotalHours
  // the full 24 + 2.
  EXPECT_EQ(span.GetTotalSeconds(), 93784);
  EXPECT_EQ(span.GetDays(), 1);
  EXPECT_EQ(span.GetHours(), 2);
  EXPECT_EQ(span.GetTotalHours(), 26);
  EXPECT_EQ(span.GetMinutes(), 3);
  EXPECT_EQ(span.GetSeconds(), 4);
  EXPECT_STREQ(span.Format("%D days %H:%M:%S %%"), "1 days 02:03:04 %");
  EXPECT_TRUE(a < b);
  EXPECT_EQ(b - span, a);
  CTime c = a;
  c += CTimeSpan(60);
  EXPECT_EQ(c.GetMinute(), 1);
  EXPECT_EQ((a - b).GetTotalSeconds(), -93784);
}

}  // namespace
