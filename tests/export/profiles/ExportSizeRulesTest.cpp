// The size fields of an export profile: the aspect ratio keeps width and
// height in step in whole steps, the fader finds its typical size, and
// field texts give their leading digits.
#include <gtest/gtest.h>

#include "export/profiles/ExportSizeRules.h"

namespace {

TEST(ExportSizeRules, TheRatioDerivesOneSideFromTheOther) {
  struct Case {
    const char* what;
    // 0 is free, 1 is 3:2, 2 is 4:3 and 3 is 16:9.
    int ratio;
    bool fromWidth;
    // The side to be derived is passed in too, because a free ratio gives it back unchanged. The
    // preset is the fader's height, 0 for none, and is used only when deriving from the width.
    int width, height, preset;
    int expected;
  };
  // The division comes first and drops the remainder: 1000 / 16 = 62 and 62 * 9 = 558, where
  // multiplying first would give 562.
  const Case cases[] = {
      {"16:9 from width 1000 (1000 / 16 = 62)", 3, true, 1000, 0, 0, 558},
      {"4:3 from width 800", 2, true, 800, 0, 0, 600},
      {"3:2 from width 1000 (1000 / 3 = 333)", 1, true, 1000, 0, 0, 666},
      {"free keeps the height", 0, true, 1000, 321, 0, 321},
      {"free takes the fader's height", 0, true, 1024, 321, 768, 768},
      {"4:3 from height 100 (100 / 3 = 33)", 2, false, 0, 100, 0, 132},
      {"16:9 from height 1080", 3, false, 0, 1080, 0, 1920},
      {"3:2 from height 101 (101 / 2 = 50)", 1, false, 0, 101, 0, 150},
      {"free keeps the width", 0, false, 640, 100, 0, 640},
      {"portrait height 1600 at 4:3 gives the landscape width", 2, false, 0, 1600, 0, 2132},
  };
  for (const Case& c : cases) {
    const int got = c.fromWidth ? export_size::HeightFromWidth(c.ratio, c.width, c.height, c.preset)
                                : export_size::WidthFromHeight(c.ratio, c.height, c.width);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(ExportSizeRules, TheFaderStandsOnTheLastTypicalWidthNotAboveTheWidth) {
  const struct {
    // Widths below the first step stay at 0 and widths past the last stay at 6; the pairs 319/320
    // and 1599/1600 sit on either side of a step.
    int width, position;
  } cases[] = {{100, 0}, {160, 0}, {319, 0}, {320, 1}, {800, 3}, {1599, 5}, {1600, 6}, {20000, 6}};
  for (const auto& c : cases) EXPECT_EQ(export_size::FaderFromWidth(c.width), c.position) << c.width;
}

TEST(ExportSizeRules, AFieldCountsItsLeadingDigits) {
  const struct {
    const char* text;
    // Counting stops at the first character that is no digit, so a sign or a leading blank gives
    // 0. Numbers too large are held at 29999.
    int number;
  } cases[] = {{"12a5", 12}, {"", 0}, {"-5", 0}, {" 7", 0}, {"800", 800}, {"999999999999", 29999}};
  for (const auto& c : cases) EXPECT_EQ(export_size::FieldNumber(c.text), c.number) << c.text;
}

}  // namespace
