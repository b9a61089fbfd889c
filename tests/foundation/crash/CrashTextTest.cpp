/*
 * Checks the text builder of the crash report, which appends numbers and strings to a buffer
 * supplied by the caller. The table clears and reuses one builder, so each row also shows that
 * Clear leaves nothing behind.
 */
#include "foundation/crash/CrashText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(CrashText, NumbersAsTheReportWritesThem) {
  char buffer[64];
  CrashText text(buffer, sizeof buffer);
  const struct {
    const char* what;
    void (*add)(CrashText&);
    const char* expected;
  } cases[] = {
      {"register width", [](CrashText& t) { t.Hex(0x10, 16); }, "0000000000000010"},
      {"address without padding", [](CrashText& t) { t.Hex(0x7f00dead); }, "7f00dead"},
      {"zero", [](CrashText& t) { t.Hex(0); }, "0"},
      {"largest", [](CrashText& t) { t.Hex(UINT64_MAX, 16); }, "ffffffffffffffff"},
      {"two-digit day", [](CrashText& t) { t.Dec(7, 2); }, "07"},
      {"year", [](CrashText& t) { t.Dec(2026); }, "2026"},
      {"negative", [](CrashText& t) { t.Dec(-42, 3); }, "-042"},
      {"smallest", [](CrashText& t) { t.Dec(INT64_MIN); }, "-9223372036854775808"},
      {"text and characters", [](CrashText& t) { t.Add("ab").Add('c').Add(nullptr); }, "abc"},
  };
  for (const auto& c : cases) {
    text.Clear();
    c.add(text);
    EXPECT_EQ(std::string(text.Text()), c.expected) << c.what;
    EXPECT_EQ(text.Length(), std::string(c.expected).size()) << c.what;
  }
}

TEST(CrashText, TextPastTheCapacityIsDropped) {
  char buffer[8];
  CrashText text(buffer, sizeof buffer);
  text.Add("abcd").Hex(0x12345678);
  // Eight bytes hold seven characters and the terminator, so a number may be cut in the middle:
  // four letters leave room for 123.
  EXPECT_EQ(std::string(text.Text()), "abcd123");
  EXPECT_EQ(text.Length(), 7u);
}

}  // namespace
