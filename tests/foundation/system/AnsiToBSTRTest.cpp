/*
 * Feeds UTF-8 bytes to AnsiToBSTR and checks the counted UTF-16 string it returns, or the null it
 * gives for null text or a length below -1.
 */
#include "foundation/system/AnsiToBSTR.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnsiToBSTR, ConvertsTheGivenBytesToCountedUtf16) {
  const struct {
    const char* what;
    const char* text;
    int length;
    std::u16string expected;
  } cases[] = {
      {"whole text", "Open", -1, u"Open"},
      {"two-byte characters", "\xC3\x96" "ffnen", -1, u"\u00D6ffnen"},
      {"four-byte character as a surrogate pair", "\xF0\x9F\x93\xB7", -1, u"\U0001F4F7"},
      {"prefix only", "Open with", 4, u"Open"},
      {"empty", "", -1, u""},
      {"zero length", "Open", 0, u""},
      {"inner terminator kept", "a\0b", 3, std::u16string(u"a\0b", 3)},
      {"malformed byte", "a\xFF" "b", -1, u"a\uFFFDb"},
      {"sequence cut by the length", "\xC3\x96", 1, u"\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BSTR wide = AnsiToBSTR(c.text, c.length);
    // Empty input must still give a string, of length 0; a null ends the test because the next
    // lines read through the pointer.
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide, SysStringLen(wide)), c.expected);
    // The terminator lies one unit past the length that SysStringLen reports.
    EXPECT_EQ(wide[SysStringLen(wide)], 0);
    SysFreeString(wide);
  }
}

TEST(AnsiToBSTR, NullTextOrABadLengthGivesNull) {
  EXPECT_EQ(AnsiToBSTR(nullptr, -1), nullptr);
  EXPECT_EQ(AnsiToBSTR(nullptr, 3), nullptr);
  EXPECT_EQ(AnsiToBSTR("text", -2), nullptr);
}

}  // namespace
