/*
 * Checks the text formatters for file sizes, durations and file times against tables of inputs and
 * exact results. Many rows sit on either side of a point where the unit or the number of decimals
 * changes, so a moved threshold fails one row and names its input. The file time case builds its
 * input with the platform's own conversions, so no time zone is written into the expected text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "files/paths/DurationText.h"
#include "files/paths/FileSizeText.h"
#include "files/paths/FileTimeText.h"
#include "platform/kernel/Time.h"

namespace {

TEST(FileSizeText, BytesKilobytesAndMegabytes) {
  constexpr int64_t MB = 1048576;
  // 103423 is one byte short of 101 * 1024 and is cut down to 100 KB. The next byte switches to
  // megabytes: 103424 / 1048576 is 0.099, shown as 0.1. The decimal goes at 1000 MB, and there is
  // no gigabyte unit here.
  const struct {
    int64_t size;
    const char* text;
  } cases[] = {
      {0, "0 Byte(s)"},       {1023, "1023 Byte(s)"},
      {1024, "1 KB"},         {103423, "100 KB"},
      {103424, "0.1 MB"},     {MB, "1.0 MB"},
      {1572864, "1.5 MB"},    {999 * MB + MB / 2, "999.5 MB"},
      {1000 * MB, "1000 MB"}, {3 * 1024 * MB + 5, "3072 MB"},
  };
  for (const auto& c : cases) {
    CString text;
    FormatFileSize(c.size, text);
    EXPECT_STREQ(text.GetString(), c.text) << c.size;
  }
  char small[6];
  FormatFileSizeToBuffer(1000 * MB, small, sizeof small);
  EXPECT_STREQ(small, "1000 ") << "a short buffer is cut and terminated";
}

TEST(FileSizeText, UnitsWithTheExactCount) {
  // The count's separator is the user's locale's, whatever it is here.
  std::string sep;
  {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the text behind the returned pointer, so the name is
    // copied before the locale changes.
    const std::string keep = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "");
    sep = std::localeconv()->thousands_sep;
    std::setlocale(LC_NUMERIC, keep.c_str());
  }
  // The number has three significant digits, so 1023.999 MB turns into 1.02e+03. Negative sizes
  // read like zero.
  const struct {
    int64_t size;
    bool exact;
    std::string text;
  } cases[] = {
      {1572864, true, "1.5 MB (1" + sep + "572" + sep + "864 Bytes)"},
      {1572864, false, "1.5 MB"},
      {999, true, "999 Byte(s)"},  // no count below 1,000
      {1000, true, "1000 Byte(s) (1" + sep + "000 Bytes)"},
      {1024, true, "1 kB (1" + sep + "024 Bytes)"},
      {1073741823, false, "1.02e+03 MB"},  // three digits just below a gigabyte
      {1048576000, false, "1e+03 MB"},
      {int64_t{5} * 1073741824, true, "5 GB (5" + sep + "368" + sep + "709" + sep + "120 Bytes)"},
      {0, true, "0 Byte(s)"},
      {-5, true, "0 Byte(s)"},
  };
  for (const auto& c : cases) {
    CString text;
    FormatFileSizeInUnits(c.size, text, c.exact);
    EXPECT_EQ(std::string(text.GetString()), c.text) << c.size;
  }
}

TEST(DurationText, HoursMinutesSeconds) {
  // 3723000 ms is 3600 + 2 * 60 + 3 seconds. Part seconds are dropped, not rounded, and hours run
  // on past 24 instead of turning into days.
  const struct {
    int64_t ms;
    const char* text;
  } cases[] = {
      {3723000, "1h:02m:03s"}, {59999, "0h:00m:59s"}, {0, "0h:00m:00s"},
      {-1, "0h:00m:00s"},      {360000000, "100h:00m:00s"},
  };
  for (const auto& c : cases) {
    CString text;
    FormatDuration(c.ms, text);
    EXPECT_STREQ(text.GetString(), c.text) << c.ms;
  }
}

TEST(FileTimeText, LocalTimeInTheGivenFormat) {
  SYSTEMTIME local{};
  local.wYear = 2024, local.wMonth = 2, local.wDay = 29, local.wHour = 13, local.wMinute = 5, local.wSecond = 9;
  FILETIME localTime{}, time{};
  ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
  // The formatter turns the time back into local time, so the clock time set above must come out
  // again.
  ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &time));
  CString text = "old";
  ASSERT_TRUE(FormatLocalFileTime(time, text, "%Y-%m-%d %H:%M:%S"));
  EXPECT_STREQ(text.GetString(), "2024-02-29 13:05:09");
  ASSERT_TRUE(FormatLocalFileTime(time, text));
  // The default format is left open; only the time of day must appear in it.
  EXPECT_NE(std::string(text.GetString()).find("13:05:09"), std::string::npos) << text.GetString();
  const FILETIME beyond{0xFFFFFFFFu, 0xFFFFFFFFu};
  text = "kept";
  EXPECT_FALSE(FormatLocalFileTime(beyond, text));
  EXPECT_STREQ(text.GetString(), "kept") << "a failed conversion leaves the text alone";
}

}  // namespace
