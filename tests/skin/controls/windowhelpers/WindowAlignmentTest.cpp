/*
 * Checks the arithmetic that aligns one rectangle to another, then its use on a real child window.
 * The first two tests need no display: PercentOf is tried alone, and ComputeAlignedRect is run on
 * a fresh copy of one control for each row of a table. The fixture then creates a popup with a
 * child, aligns the child through AlignWindowToClient and reads the result back in screen
 * coordinates, along with calls that must be refused.
 */
#include "skin/controls/windowhelpers/WindowAlignment.h"

#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/base/Geometry.h"
#include "platform/mfc/CWnd.h"

namespace {

// Rectangles compare and print as CRect.
CRect R(const RECT& r) { return CRect(r); }

// Single precision makes one percent slightly less than 0.01, so results that would be exact
// halves fall just below and round down. 50 % of 101 gives 50 rather than 51, and 25 % of 2 gives
// 0 rather than 1.
TEST(WindowAlignmentTest, PercentUsesTheSinglePrecisionFactorAndRoundsHalvesAway) {
  struct Case {
    int value, size, expected;
  } cases[] = {
      {50, 101, 50},   // 50.4999989: just below the half
      {100, 101, 101}, // 100.999998
      {50, 100, 50},
      {-50, 101, -50},
      {25, 2, 0},      // 0.49999999
      {150, 1, 1},     // 1.4999999
      {250, 1, 2},     // 2.4999999
      {0, 500, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentOf(c.value, c.size), c.expected) << c.value << " % of " << c.size;
}

TEST(WindowAlignmentTest, ComputedRectanglesFollowTheRules) {
  const RECT reference{100, 100, 201, 300};  // 101 × 200
  const RECT control{10, 20, 40, 60};         // 30 × 40
  struct Case {
    const char* what;
    // Anchors for the control's left, top, right and bottom, in that order; 0 leaves an edge
    // unanchored.
    RVAlignmentEdges edges;
    DWORD flags;
    // Same order as the edges. For an edge anchor the offset is subtracted: -5 on the left gives
    // 100 + 5 = 105, and 5 on the right gives 201 - 5 = 196. For a percent anchor it is the
    // percentage, added from the reference's left or top: 50 gives 100 + 50 = 150.
    RVAlignmentOffsets offsets;
    // Added when centring, on the centred axis only: the last row moves from 135 to 138 and its 7
    // has no effect.
    POINT extra;
    RECT expected;
  } cases[] = {
      {"left and right anchors without SIZEX keep the width and follow the right edge",
       {RVGUI_LEFT, 0, RVGUI_RIGHT, 0}, 0, {-5, 0, 5, 0}, {0, 0}, {166, 20, 196, 60}},
      {"with SIZEX it is stretched between both", {RVGUI_LEFT, 0, RVGUI_RIGHT, 0}, RVGUI_SIZEX, {-5, 0, 5, 0},
       {0, 0}, {105, 20, 196, 60}},
      {"a left anchor on the reference's right edge", {RVGUI_RIGHT, 0, 0, 0}, 0, {10, 0, 0, 0}, {0, 0},
       {191, 20, 221, 60}},
      {"top and bottom anchors with SIZEY", {0, RVGUI_TOP, 0, RVGUI_BOTTOM}, RVGUI_SIZEY, {0, -10, 0, 10}, {0, 0},
       {10, 110, 40, 290}},
      {"percent of 101 pixels: left +50, right +101", {RVGUI_PERCENT_WIDTH, 0, RVGUI_PERCENT_WIDTH, 0},
       RVGUI_SIZEX, {50, 0, 100, 0}, {0, 0}, {150, 20, 201, 60}},
      {"one percent edge keeps the width", {RVGUI_PERCENT_WIDTH, 0, 0, 0}, 0, {50, 0, 0, 0}, {0, 0},
       {150, 20, 180, 60}},
      {"a percent right edge keeps the width", {0, 0, RVGUI_PERCENT_WIDTH, 0}, 0, {0, 0, 100, 0}, {0, 0},
       {171, 20, 201, 60}},
      {"vertical percent suppresses the horizontal edge anchors", {RVGUI_LEFT, RVGUI_PERCENT_HEIGHT, 0, 0}, 0,
       {-5, 50, 0, 0}, {0, 0}, {10, 200, 40, 240}},
      {"flags exactly SIZEX: no percent placement, the edge step ignores the percent anchor",
       {RVGUI_PERCENT_WIDTH, RVGUI_TOP, 0, 0}, RVGUI_SIZEX, {50, -1, 0, 0}, {0, 0}, {10, 101, 40, 141}},
      {"centred on both axes, halves truncated", {0, 0, 0, 0}, RVGUI_CENTER, {0, 0, 0, 0}, {0, 0},
       {135, 180, 165, 220}},
      {"centring adds the extra offset", {0, 0, 0, 0}, RVGUI_CENTERX, {0, 0, 0, 0}, {3, 7}, {138, 20, 168, 60}},
  };
  for (const Case& c : cases) {
    // The function changes the rectangle in place, so each row starts from a copy.
    RECT rect = control;
    ComputeAlignedRect(rect, reference, c.edges, c.flags, c.offsets, &c.extra);
    EXPECT_EQ(R(rect), R(c.expected)) << c.what;
  }
}

class WindowAlignmentWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // A popup without border or caption has a client area equal to its window, here 50,40 to
    // 350,240 on the screen.
    ASSERT_TRUE(dialog_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 50, 40, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(child_.CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, dialog_.GetSafeHwnd(),
                                reinterpret_cast<HMENU>(101)));
  }
  void TearDown() override {
    // Windows destroys the child window together with its parent.
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  CWnd dialog_, child_;
};

TEST_F(WindowAlignmentWindowsTest, ChildIsPlacedInItsParentsCoordinates) {
  const RVAlignmentEdges edges{RVGUI_RIGHT, RVGUI_BOTTOM, 0, 0};
  const RVAlignmentOffsets offsets{50, 30, 0, 0};
  // The child ends at 250,170 in the popup's client area, which is 300,210 on the screen; its 40 ×
  // 20 size is kept.
  EXPECT_TRUE(AlignWindowToClient(&child_, &dialog_, edges, 0, offsets, nullptr));
  CRect rect;
  child_.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(300, 210, 340, 230)) << "screen: the dialog's client right 350 - 50, bottom 240 - 30";
  EXPECT_FALSE(AlignWindowToClient(&child_, nullptr, edges, 0, offsets, nullptr)) << "no reference";
  EXPECT_FALSE(AlignWindowToWindowRect(nullptr, &dialog_, edges, 0, offsets, nullptr)) << "no window";
  RECT top{1, 2, 3, 4};
  EXPECT_FALSE(ScreenToParentClient(&dialog_, &top)) << "a top-level window has no parent client";
  // A refused conversion must leave the rectangle as it was.
  EXPECT_EQ(R(top), CRect(1, 2, 3, 4));
}

}  // namespace
