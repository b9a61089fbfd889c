/*
 * Checks the size and play length formats with tables of inputs and expected texts, including zero
 * and negative values.
 */
#include <gtest/gtest.h>

#include "ui/stats/SizeFormats.h"

namespace {

// Three digits are kept where the number is short: 15000 / 1024 = 14.648 gives 14.6. Gigabytes are
// the largest unit, hence 9313 GB.
TEST(SizeFormats, FormatByteSize) {
  const struct {
    int64_t bytes;
    const char* text;
  } rows[] = {
      {1048576, "1.00 MB"},
      {120ll * 1048576, "120 MB"},
      {3000ll * 1048576, "2.93 GB"},
      {0, "0 GB"},
      {-5, "0 GB"},
      {5, "5 Bytes(s)"},
      {500, "500 Bytes(s)"},
      {1500, "1.46 KB"},
      {15000, "14.6 KB"},
      {10000000000000ll, "9313 GB"},
  };
  for (const auto& row : rows) EXPECT_EQ(FormatByteSize(row.bytes), CString(row.text)) << row.bytes;
}

// Days appear only from 1440 minutes on: 14405 is 10 * 1440 + 5.
TEST(SizeFormats, FormatPlayLength) {
  const struct {
    int32_t minutes;
    const char* text;
  } rows[] = {
      {0, "00:00"},      {59, "00:59"},     {61, "01:01"},       {1439, "23:59"},
      {1440, "1:00:00"}, {1500, "1:01:00"}, {14405, "10:00:05"}, {-3, "00:00"},
  };
  for (const auto& row : rows) EXPECT_EQ(FormatPlayLength(row.minutes), CString(row.text)) << row.minutes;
}

}  // namespace
