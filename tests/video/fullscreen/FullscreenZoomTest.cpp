// The bottom tool bar's zoom slider and the top bar's zoom line.
#include <gtest/gtest.h>

#include <cmath>

#include "video/fullscreen/CFullscreenBottomWnd.h"
#include "video/fullscreen/CFullscreenTopWnd.h"
#include "skin/core/menus/CRV_Menu.h"
#include "video/fullscreen/FullscreenZoom.h"

namespace {

using namespace fullscreen_zoom;

// The slider runs from 0.05 to 20.0, a ratio of 400, over 1000 steps, so 1.0 lies exactly halfway.
// For 2.0 the position is 500 + 1000 * ln 2 / ln 400 = 615.7, which rounds to 616.
TEST(FullscreenZoom, PositionsRunLogarithmicallyAroundOne) {
  const struct {
    double zoom;
    int position;
    const char* what;
  } rows[] = {
      {1.0, 500, "1.0 in the middle"},
      {0.05, 0, "the smallest zoom at the start"},
      {20.0, 1000, "the largest at the end"},
      {2.0, 616, "2.0 rounded to its nearest step"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(PositionOf(row.zoom), row.position) << row.what;
    // Rounding to a whole step loses at most half a step, about 0.3 percent, so the way back is
    // allowed 0.5 percent of the zoom: position 616 gives about 2.0037 for 2.0.
    EXPECT_NEAR(ZoomAt(row.position), row.zoom, row.zoom * 0.005) << row.what << " (back)";
  }
}

TEST(FullscreenZoom, EveryStepMultipliesByTheSameFactor) {
  // The full ratio 20.0 / 0.05 = 400 spread over 1000 equal factors makes each step about 1.006.
  const double step = std::pow(400.0, 1.0 / 1000);
  // 999 is the highest start that works here, because position + 1 must still lie on the slider.
  for (int position : {0, 123, 499, 500, 999})
    EXPECT_NEAR(ZoomAt(position + 1) / ZoomAt(position), step, 1e-12) << "from " << position;
}

TEST(FullscreenZoom, ChangesBelowATenthOfAPercentAreNotSent) {
  EXPECT_FALSE(IsWorthSending(1.0009, 1.0));
  EXPECT_FALSE(IsWorthSending(1.0, 1.0));
  EXPECT_TRUE(IsWorthSending(1.0011, 1.0));
  EXPECT_TRUE(IsWorthSending(ZoomAt(501), ZoomAt(500))) << "one step near 1.0 is larger than the threshold";
}

TEST(FullscreenZoom, TheDisplaysTexts) {
  EXPECT_EQ(CFullscreenTopWnd::ZoomText(1.0), CString("Zoom 100%"));
  EXPECT_EQ(CFullscreenTopWnd::ZoomText(0.05), CString("Zoom   5%")) << "three places";
  EXPECT_EQ(CFullscreenTopWnd::ZoomText(0), CString()) << "no zoom, no line";
  EXPECT_EQ(CFullscreenBottomWnd::SpeedText(11), CString("11 s"));
}

// "Stretch small pictures" shows its state; "Fit to screen" stays the last
// row, the one under the pointer of a menu pushed up from the screen's
// bottom.
TEST(FullscreenZoom, TheMenuChecksStretchSmallPicturesWhileItIsOn) {
  // Both states are built, so a row that is permanently checked or permanently unchecked fails one
  // of the two rounds.
  for (bool on : {true, false}) {
    CRV_Menu menu;
    BuildZoomMenu(menu, on);
    const int count = static_cast<int>(menu.GetMenuItemCount());
    ASSERT_GT(count, 2);
    EXPECT_EQ(menu.GetMenuItemID(0), kStretchSmallCommand);
    EXPECT_EQ((menu.GetMenuState(kStretchSmallCommand, MF_BYCOMMAND) & MF_CHECKED) != 0, on);
    EXPECT_EQ(menu.GetMenuItemID(count - 1), kZoomFitCommand);
  }
}

}  // namespace
