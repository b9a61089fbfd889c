// The main window opens where it was closed while that shows on the
// screen, and otherwise centred at a size that fits the screen.
#include "mainwnd/window/MainWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindowPlacement, RemembersThePlaceOrCentresAFittingSize) {
  const SIZE designed{780, 560};
  struct Case {
    // All zeros stand for no saved place. The values are left, top, right and bottom edges, not a
    // width and height.
    RECT saved;
    SIZE screen;
    RECT expected;
    const char* why;
  };
  // Four fifths of 1600x1000 is 1280x800, and half of the 320x200 left over gives the corner
  // 160,100. On 800x600 four fifths would be 640x480, below the designed 780x560, so the designed
  // size is taken with margins of 10 and 20.
  const Case cases[] = {
      {{0, 0, 0, 0}, {1600, 1000}, {160, 100, 1440, 900}, "first start: four fifths, centred"},
      {{0, 0, 0, 0}, {800, 600}, {10, 20, 790, 580}, "a small screen keeps the designed size"},
      {{0, 0, 0, 0}, {640, 480}, {0, 0, 640, 480}, "never larger than the screen"},
      {{200, 50, 1000, 650}, {1600, 1000}, {200, 50, 1000, 650}, "closed here, opens here"},
      {{1550, 50, 2350, 650}, {1600, 1000}, {160, 100, 1440, 900}, "mostly off the right edge"},
      {{100, -40, 900, 560}, {1600, 1000}, {160, 100, 1440, 900}, "caption above the screen"},
      {{100, 100, 2100, 900}, {1600, 1000}, {160, 100, 1440, 900}, "wider than a smaller screen now"},
  };
  for (const Case& c : cases) {
    const RECT got = ChooseMainWindowRect(c.saved, c.screen, designed);
    EXPECT_EQ(got.left, c.expected.left) << c.why;
    EXPECT_EQ(got.top, c.expected.top) << c.why;
    EXPECT_EQ(got.right, c.expected.right) << c.why;
    EXPECT_EQ(got.bottom, c.expected.bottom) << c.why;
  }
}

}  // namespace
