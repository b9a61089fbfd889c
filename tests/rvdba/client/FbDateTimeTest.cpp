/*
 * Checks the conversions between calendar values and the engine's day and time numbers, in both
 * directions.
 */
#include "rvdba/client/FbDateTime.h"

#include <gtest/gtest.h>

namespace rvdba::fb {
namespace {

// Dates before day 0 give negative numbers, so the conversion must not assume an unsigned day.
TEST(FbDateTime, DayNumbersMatchTheEngine) {
  const struct {
    FbDate date;
    ISC_DATE day;
    const char* what;
  } cases[] = {
      {{1858, 11, 17}, 0, "the engine's day 0"},
      {{1970, 1, 1}, 40587, "the Unix epoch"},
      {{2000, 2, 29}, 51603, "a leap day"},
      {{1800, 1, 1}, -21504, "before day 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToIscDate(c.date), c.day) << c.what;
    EXPECT_EQ(FromIscDate(c.day), c.date) << c.what;
  }
}

// 23:59:58 is 86398 seconds, so with 9999 added the raw time is 863989999.
TEST(FbDateTime, TimestampKeepsTenthsOfMilliseconds) {
  const FbTimestamp stamp{2024, 12, 31, 23, 59, 58, 9999};
  const ISC_TIMESTAMP raw = ToIscTimestamp(stamp);
  EXPECT_EQ(raw.timestamp_time, static_cast<ISC_TIME>((23 * 3600 + 59 * 60 + 58) * 10000 + 9999));
  EXPECT_EQ(FromIscTimestamp(raw), stamp);
}

}  // namespace
}  // namespace rvdba::fb
