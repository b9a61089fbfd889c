/*
 * Checks that ParseFirstNumber reads the first run of digits in a text, clamps it to the range of
 * LONG and leaves the output alone when there is none.
 */
#include "foundation/text/ParseFirstNumber.h"

#include <gtest/gtest.h>

namespace {

// The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int before the
// minus applies.
TEST(ParseFirstNumber, Table) {
  struct Case {
    const char* text;
    bool found;
    LONG value;
    const char* what;
  } cases[] = {
      {"700", true, 700, "plain number"},
      {"-12px", true, -12, "minus directly before the run"},
      {"- 12", true, 12, "minus not directly before the run"},
      {"size 12 and 34", true, 12, "first run only"},
      {"FW_BOLD", false, 99, "no digit: value unchanged"},
      {"", false, 99, "empty text"},
      {"\xc3\xa4\xc3\xb6 7", true, 7, "steps over multi-byte characters"},
      {"a-0", true, 0, "negative zero"},
      {"99999999999", true, 2147483647, "saturates high"},
      {"-99999999999", true, -2147483647 - 1, "saturates low"},
      {"x2147483648", true, 2147483647, "one above the limit"},
      {"-2147483648", true, -2147483647 - 1, "lowest value"},
  };
  for (const auto& c : cases) {
    // None of the texts yields 99, so finding it afterwards means nothing was written.
    LONG value = 99;
    EXPECT_EQ(ParseFirstNumber(c.text, value), c.found) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
  }
  LONG untouched = 5;
  EXPECT_FALSE(ParseFirstNumber(nullptr, untouched));
  EXPECT_EQ(untouched, 5);
}

}  // namespace
