/*
 * Checks the pure arithmetic behind zoomable bitmap windows without creating a window. It follows
 * the order of use: the skin's keys give a zoom mode, the mode limits which borders can be
 * dragged, and a drag becomes growth. The rest covers saving and restoring a place relative to the
 * screen centre, the stretch areas of embedded windows and the box of a rounded region.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/bitmapwnd/BitmapWndGeometry.h"

namespace {

using namespace bitmap_wnd;

std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// The seven flags stand for top, bottom, left, right, interior, zoom area and background. The top
// and bottom bands are what widens, so losing either leaves height only, and losing left or right
// leaves width only. The interior is needed in any case.
TEST(BitmapWndGeometry, TheSkinsZoomKeysDecideWhichWayTheWindowZooms) {
  const ZoomKeys all{true, true, true, true, true, true, true};
  const struct {
    const char* what;
    ZoomKeys keys;
    ZoomMode mode;
  } rows[] = {
      {"every key", all, ZoomMode::Both},
      {"no top band", {false, true, true, true, true, true, true}, ZoomMode::HeightOnly},
      {"no bottom band", {true, false, true, true, true, true, true}, ZoomMode::HeightOnly},
      {"no left band", {true, true, false, true, true, true, true}, ZoomMode::WidthOnly},
      {"no right band", {true, true, true, false, true, true, true}, ZoomMode::WidthOnly},
      {"neither way", {false, true, false, true, true, true, true}, ZoomMode::None},
      {"no interior", {true, true, true, true, false, true, true}, ZoomMode::None},
      {"no zoom area: the background serves", {true, true, true, true, true, false, true}, ZoomMode::Both},
      {"no zoom area and no background", {true, true, true, true, true, false, false}, ZoomMode::None},
  };
  for (const auto& row : rows) EXPECT_EQ(DecideZoomMode(row.keys), row.mode) << row.what;
}

// Bits of a direction the mode forbids are removed one by one, so a corner can shrink to a single
// edge: top and left in a width-only window leaves left.
TEST(BitmapWndGeometry, BorderHitsFollowTheMode) {
  const struct {
    WORD hit;
    ZoomMode mode;
    WORD taken;
  } rows[] = {
      {kHitTop | kHitLeft, ZoomMode::Both, kHitTop | kHitLeft},   {kHitRight, ZoomMode::HeightOnly, 0},
      {kHitBottom | kHitRight, ZoomMode::HeightOnly, kHitBottom}, {kHitTop, ZoomMode::WidthOnly, 0},
      {kHitTop | kHitLeft, ZoomMode::WidthOnly, kHitLeft},        {kHitBottom, ZoomMode::None, 0},
  };
  for (const auto& row : rows) EXPECT_EQ(RestrictHit(row.hit, row.mode), row.taken) << row.hit;
  EXPECT_EQ(PressDirections(0), kHitBottom | kHitRight) << "a press inside drags the bottom right corner";
  EXPECT_EQ(PressDirections(kHitTop), kHitTop);
}

// The drag is added to the growth the window had at the press. Bottom right gives 10 + 30 = 40 and
// 20 - 10 = 10. Top left flips the signs: 10 - 30 = -20 and 20 + 10 = 30.
TEST(BitmapWndGeometry, DraggingTurnsIntoGrowthMirroredForTheLeftAndTopEdges) {
  const SIZE start{10, 20};
  const POINT from{100, 100}, to{130, 90};  // 30 right, 10 up
  const struct {
    const char* what;
    WORD directions;
    ZoomMode mode, cursor;
    LONG cx, cy;
  } rows[] = {
      {"bottom right", kHitBottom | kHitRight, ZoomMode::Both, ZoomMode::Both, 40, 10},
      {"top left", kHitTop | kHitLeft, ZoomMode::Both, ZoomMode::Both, -20, 30},
      {"height only: sideways changes nothing", kHitBottom | kHitRight, ZoomMode::HeightOnly, ZoomMode::HeightOnly, 0,
       10},
      {"width only", kHitBottom | kHitRight, ZoomMode::WidthOnly, ZoomMode::WidthOnly, 40, 0},
      {"a height cursor in a two-way window", kHitBottom, ZoomMode::Both, ZoomMode::HeightOnly, 0, 10},
      {"no zooming", kHitBottom | kHitRight, ZoomMode::None, ZoomMode::None, 10, 20},
  };
  // A direction locked by the mode or the cursor yields 0, not its starting growth, while a window
  // that cannot zoom at all gets the starting growth back unchanged.
  for (const auto& row : rows) {
    const SIZE g = DragGrowth(start, from, to, row.directions, row.mode, row.cursor);
    EXPECT_EQ(g.cx, row.cx) << row.what;
    EXPECT_EQ(g.cy, row.cy) << row.what;
  }
  // The function edits its arguments in place and answers whether any zooming is possible. The
  // values are set again before the second call because the first has zeroed dx.
  int dx = 5, dy = 7;
  EXPECT_TRUE(RestrictZoomBy(ZoomMode::HeightOnly, dx, dy));
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 7);
  dx = 5, dy = 7;
  EXPECT_FALSE(RestrictZoomBy(ZoomMode::None, dx, dy));
}

TEST(BitmapWndGeometry, ThePlaceIsKeptRelativeToTheScreenCentreAndComesBackInside) {
  const SIZE bitmap{200, 100};
  const SIZE screen{1024, 768};
  const RECT window{500, 300, 800, 450};  // grown to 300 x 150
  // The centre is (512, 384), so 500 - 512 = -12 and 300 - 384 = -84. The right and bottom edges
  // shift by the same amounts, which keeps the size.
  const RECT stored = StoreRelativeToCentre(window, screen);
  EXPECT_EQ(Str(stored), "-12,-84,288,66");
  const struct {
    const char* what;
    RECT stored;
    SIZE screen;
    std::string restored;
  } rows[] = {
      {"same screen", stored, screen, "500,300,800,450"},
      {"a larger screen keeps the offset from its centre", stored, SIZE{1920, 1080}, "948,456,1248,606"},
      {"smaller than the bitmap grows to it", RECT{-12, -84, 38, -74}, screen, "500,300,700,400"},
      {"past the right border: bitmap size, moved inside", RECT{400, 0, 800, 100}, screen, "824,384,1024,484"},
      {"past the bottom border of a smaller screen", RECT{-12, 200, 288, 350}, SIZE{640, 480}, "308,380,508,480"},
      {"never past the top-left corner", RECT{-900, -700, -700, -600}, screen, "0,0,200,100"},
  };
  // For the row past the right border, adding the centre gives 912 to 1312. That crosses 1024, so
  // the width falls back to the bitmap's 200 and the left edge becomes 824. The last row would
  // start at -388, -316 and is pulled to 0, 0.
  for (const auto& row : rows)
    EXPECT_EQ(Str(RestoreFromCentre(row.stored, row.screen, bitmap, row.screen)), row.restored) << row.what;
}

TEST(BitmapWndGeometry, AnEmbeddedWindowStretchesOnlyAlongItsKey) {
  // A negative height marks a bitmap stored from the top row down, and the areas must use its
  // absolute value, 40.
  const SIZE bitmap{300, -40};  // a top-down bitmap
  const int columns[] = {50, 400};
  ZoomSetup s = EmbeddedStretch(columns, nullptr, bitmap);
  EXPECT_EQ(s.mode, ZoomMode::WidthOnly);
  EXPECT_EQ(Str(s.zoomArea), "0,0,300,40");
  EXPECT_EQ(Str(s.interior), "50,0,300,40") << "the columns are clamped to the bitmap";
  EXPECT_EQ(Str(s.top), "50,0,300,0");
  EXPECT_EQ(s.left.bottom - s.left.top, 0) << "no rows stretch";
  EXPECT_EQ(s.right.bottom - s.right.top, 0);

  const int negative[] = {-5, 120};
  // The lower end is clamped as well: -5 becomes 0, while 120 lies inside the 300 columns and
  // stays.
  EXPECT_EQ(Str(EmbeddedStretch(negative, nullptr, bitmap).interior), "0,0,120,40");

  // The vertical key has four numbers like a rectangle, and the row range 10 to 30 sits in the
  // second and fourth.
  const int rows[] = {0, 10, 0, 30};
  s = EmbeddedStretch(columns, rows, bitmap);
  EXPECT_EQ(s.mode, ZoomMode::HeightOnly) << "the vertical key wins";
  EXPECT_EQ(Str(s.interior), "0,10,300,30");
  // The side bands have no width and carry only the row range that stretches.
  EXPECT_EQ(Str(s.left), "0,10,0,30");
  EXPECT_EQ(Str(s.right), "300,10,300,30");

  EXPECT_EQ(EmbeddedStretch(nullptr, nullptr, bitmap).mode, ZoomMode::None);
}

TEST(BitmapWndGeometry, ARoundedRegionGrowsWithTheWindow) {
  const POINT shape[3] = {{2, 3}, {198, 97}, {12, 12}};
  // The first two points are the corners of the box, and the third does not affect it. Growth
  // moves only the bottom right corner: 198 + 100 = 298 and 97 + 50 = 147.
  EXPECT_EQ(Str(RoundRegionBox(shape, SIZE{0, 0})), "2,3,198,97");
  EXPECT_EQ(Str(RoundRegionBox(shape, SIZE{100, 50})), "2,3,298,147");
}

}  // namespace
