/*
 * Checks the conversions between code page bytes and UTF-16 in both directions, together with
 * their calling rules: a null output of size 0 asks for the length needed, and a result of 0 with
 * an error code means failure.
 */
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/WinError.h"

namespace {

TEST(CodePageTest, WindowsPagesRoundTripThroughUtf16) {
  struct Case {
    UINT codePage;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {1250, "\xA3\xF3" "d\x9F", u"\u0141\u00F3d\u017A"},
      {1251, "\xCF\xF0\xE8", u"\u041F\u0440\u0438"},
      {1257, "\xC0", u"\u0104"},
      {932, "\x82\xA0\x83\x41", u"\u3042\u30A2"},
      {CP_UTF8, "\xC3\xA4", u"\u00E4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    // The first call measures and the second fills. With an explicit length no terminating zero is
    // counted: the four bytes of the 932 row give two units.
    const int units = MultiByteToWideChar(c.codePage, 0, c.bytes.data(), static_cast<int>(c.bytes.size()), nullptr, 0);
    ASSERT_EQ(units, static_cast<int>(c.text.size()));
    std::u16string wide(static_cast<size_t>(units), u'\0');
    ASSERT_EQ(MultiByteToWideChar(c.codePage, 0, c.bytes.data(), static_cast<int>(c.bytes.size()), wide.data(), units),
              units);
    EXPECT_EQ(wide, c.text);
    char narrow[16] = {};
    const int bytes = WideCharToMultiByte(c.codePage, 0, wide.data(), units, narrow, sizeof narrow, nullptr, nullptr);
    EXPECT_EQ(std::string(narrow, static_cast<size_t>(bytes)), c.bytes);
  }
}

TEST(CodePageTest, RefusalsAndReplacements) {
  char16_t out[4];
  EXPECT_EQ(MultiByteToWideChar(1234, 0, "a", -1, out, 4), 0);
  // Read straight after the failing call, since a later call may replace the code.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abcdef", -1, out, 4), 0) << "seven units do not fit four";
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", -1, nullptr, 0), 3) << "the terminating zero counts";
  char narrow[8] = {};
  BOOL replaced = FALSE;
  const char16_t snowman[] = u"\u2603";
  // The character does not exist in page 1251, so '?' takes its place, and with the terminating
  // zero the result is 2.
  EXPECT_EQ(WideCharToMultiByte(1251, 0, snowman, -1, narrow, sizeof narrow, nullptr, &replaced), 2);
  EXPECT_STREQ(narrow, "?");
  EXPECT_TRUE(replaced);
}

}  // namespace
