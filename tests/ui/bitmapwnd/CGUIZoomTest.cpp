/*
 * Exercises the zoom engine of a skinned window, first as plain arithmetic and then on a bitmap
 * and on real windows. Setup must come first, since it derives the resize kind and the minimum
 * size from the skin's rectangles. Resize then sets a growth, from which the engine maps points,
 * polygons, child windows, registered rectangles and bitmaps. One small skin with fixed rectangles
 * serves throughout, so the expected numbers can be worked out by hand. Tests with windows run on
 * a headless display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "ui/bitmapwnd/CGUIZoom.h"

namespace {

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}
// Writes a polygon as one string, so a missing, extra or misplaced point shows up in a single
// comparison.
std::string RectText(const std::vector<POINT>& points) {
  std::string s;
  for (const POINT& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

// A 120 x 100 skin: zoom area (10, 10, 110, 90), interior (30, 30, 90, 70),
// stretch ranges 30..90 across and 30..70 down.
const RECT kArea{10, 10, 110, 90}, kInterior{30, 30, 90, 70};
// Each of these carries a range along one axis only and has no extent on the other: top and bottom
// use left and right, the side ones use top and bottom.
const RECT kTop{30, 0, 90, 0}, kBottom{30, 0, 90, 0}, kLeft{0, 30, 0, 70}, kRight{0, 30, 0, 70};

// Precedence 1 lets the strips above and below claim the outer corners of the skin, and 0 gives
// them to the side strips.
void SetUpSkin(CGUIZoom& zoom, CWnd* window = nullptr, int precedence = 1) {
  zoom.Setup(window, kArea, kInterior, kTop, kLeft, kRight, kBottom, precedence);
}

// An empty range takes its direction out of the resize kind. The minimum leaves one pixel of each
// range: 60 across allows -59, and 40 down allows -39.
TEST(GUIZoom, SetupDecidesTheResizeKindAndHowFarTheWindowMayShrink) {
  const RECT none{0, 0, 0, 0};
  const struct {
    const char* what;
    RECT top, left;
    UINT kind;
    int minDx, minDy;
  } rows[] = {
      {"both ranges", kTop, kLeft, CGUIZoom::kBoth, -59, -39},
      {"no width across", RECT{30, 0, 30, 0}, kLeft, CGUIZoom::kHeightOnly, 0, -39},
      {"no height down", kTop, RECT{0, 30, 0, 30}, CGUIZoom::kWidthOnly, -59, 0},
      {"neither", none, none, CGUIZoom::kNotResizable, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CGUIZoom zoom;
    // The state turns from 0 to 1 with Setup, and before that Resize does nothing.
    EXPECT_EQ(zoom.GetState(), 0);
    zoom.Setup(nullptr, kArea, kInterior, row.top, row.left, kRight, kBottom, 1);
    EXPECT_EQ(zoom.GetState(), 1);
    EXPECT_EQ(zoom.GetResizeKind(), row.kind);
    EXPECT_EQ(zoom.GetMinimumGrowth().cx, row.minDx);
    EXPECT_EQ(zoom.GetMinimumGrowth().cy, row.minDy);
  }
}

// Resize takes the total growth measured from the skin, whereas ResizeBy adds to the growth
// already reached. Both are limited by the resize kind and the minimum.
TEST(GUIZoom, GrowthFollowsTheKindStopsAtTheMinimumAndAddsUpAfterTheFirstResize) {
  {
    CGUIZoom zoom;  // not set up: nothing happens
    EXPECT_EQ(RectText(zoom.Resize(30, 30, nullptr, nullptr, 0, 0)), "0,0,0,0");
    EXPECT_EQ(zoom.GetGrowth().cx, 0);
  }
  const struct {
    const char* what;
    RECT left;
    int dx, dy;
    int wantDx, wantDy;
  } rows[] = {
      {"both ways", kLeft, 30, 50, 30, 50},
      {"width only ignores height", RECT{0, 30, 0, 30}, 30, 50, 30, 0},
      {"shrinking stops at one pixel of stretch", kLeft, -100, -100, -59, -39},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CGUIZoom zoom;
    zoom.Setup(nullptr, kArea, kInterior, kTop, row.left, kRight, kBottom, 1);
    const RECT r = zoom.Resize(row.dx, row.dy, nullptr, nullptr, 0, 0);
    EXPECT_EQ(zoom.GetGrowth().cx, row.wantDx);
    EXPECT_EQ(zoom.GetGrowth().cy, row.wantDy);
    // Without window or bitmap the size is the zoom area's plus the growth.
    EXPECT_EQ(r.right - r.left, 100 + row.wantDx);
    // The interior takes up the whole growth: 60 + 30 = 90, and 60 - 59 = 1 at the limit.
    EXPECT_EQ(zoom.GetInteriorSize().cx, 60 + row.wantDx);
  }
  CGUIZoom zoom;
  SetUpSkin(zoom);
  EXPECT_TRUE(zoom.ResizeBy(10, 0, nullptr, 0, 0));
  EXPECT_TRUE(zoom.ResizeBy(10, 0, nullptr, 0, 0));
  EXPECT_EQ(zoom.GetGrowth().cx, 20);
  // 20 - 25 leaves -5, smaller than the skin. The answer is false although the size did change, so
  // it is no sign of whether anything happened.
  EXPECT_FALSE(zoom.ResizeBy(-25, 0, nullptr, 0, 0));
  EXPECT_EQ(zoom.GetGrowth().cx, -5);
  // The same growth again changes nothing.
  EXPECT_EQ(RectText(zoom.Resize(-5, 0, nullptr, nullptr, 0, 0)), "0,0,0,0");
  // The target is the interior's size: 70 x 50 against 60 x 40 asks for 10 more each way. The
  // answer is the zoom area of 100 x 80 with that growth added.
  EXPECT_EQ(RectText(zoom.ResizeInteriorTo(RECT{0, 0, 70, 50}, nullptr, nullptr)), "0,0,110,90");
  EXPECT_EQ(zoom.GetGrowth().cx, 10);
  EXPECT_EQ(zoom.GetGrowth().cy, 10);
}

// A point's region decides its shift. Corners move by the full growth or not at all, while points
// in a stretching direction move by half: (60, 50) in the interior goes to (80, 60).
TEST(GUIZoom, PointsMoveWithThePartOfTheSkinTheyLieIn) {
  // Growth (40, 20): the right side moves by 40, the bottom by 20, the
  // strips outside the area by half of the other direction.
  const struct {
    const char* what;
    int precedence;
    POINT at, to;
    int code;
  } rows[] = {
      {"interior", 1, {60, 50}, {80, 60}, CGUIZoom::kCodeInterior},
      {"above", 1, {50, 5}, {70, 5}, CGUIZoom::kCodeAbove},
      {"below", 1, {50, 95}, {70, 115}, CGUIZoom::kCodeBelow},
      {"left of", 1, {5, 50}, {5, 60}, CGUIZoom::kCodeLeftOf},
      {"right of", 1, {115, 50}, {155, 60}, CGUIZoom::kCodeRightOf},
      {"outer corner, above wins", 1, {5, 5}, {25, 5}, CGUIZoom::kCodeAbove},
      {"outer corner, left wins", 0, {5, 5}, {5, 15}, CGUIZoom::kCodeLeftOf},
      {"top-left corner", 1, {15, 15}, {15, 15}, CGUIZoom::kCodeTopLeft},
      {"top-right corner", 1, {100, 15}, {140, 15}, CGUIZoom::kCodeTopRight},
      {"bottom-left corner", 1, {15, 80}, {15, 100}, CGUIZoom::kCodeBottomLeft},
      {"bottom-right corner", 1, {100, 80}, {140, 100}, CGUIZoom::kCodeBottomRight},
      {"top band", 1, {60, 15}, {80, 15}, CGUIZoom::kCodeTopBand},
      {"left band", 1, {15, 50}, {15, 60}, CGUIZoom::kCodeLeftBand},
      {"right band", 1, {100, 50}, {140, 60}, CGUIZoom::kCodeRightBand},
      {"bottom band", 1, {60, 80}, {80, 100}, CGUIZoom::kCodeBottomBand},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CGUIZoom zoom;
    SetUpSkin(zoom, nullptr, row.precedence);
    zoom.Resize(40, 20, nullptr, nullptr, 0, 0);
    const POINT p = zoom.MapPoint(row.at.x, row.at.y);
    EXPECT_EQ(p.x, row.to.x);
    EXPECT_EQ(p.y, row.to.y);
    // The region code is left behind by the MapPoint call above, so it has to be read before
    // another point is mapped.
    EXPECT_EQ(zoom.GetLastRegionCode(), row.code);
  }
  // A second resize maps from the layout of the first: the right band now
  // starts at 130 and moves by the change of width only.
  CGUIZoom zoom;
  SetUpSkin(zoom);
  zoom.Resize(40, 20, nullptr, nullptr, 0, 0);
  zoom.Resize(60, 20, nullptr, nullptr, 0, 0);
  // Only the difference between the two resizes counts: 60 - 40 adds 20 to 140, and the unchanged
  // height leaves y at 50.
  const POINT p = zoom.MapPoint(140, 50);
  EXPECT_EQ(zoom.GetLastRegionCode(), CGUIZoom::kCodeRightBand);
  EXPECT_EQ(p.x, 160);
  EXPECT_EQ(p.y, 50);
}

// Paints every part of the test skin in its own colour.
struct Part {
  const char* what;
  RECT rect;
  COLORREF colour;
};
// These thirteen rectangles cover the 120 x 100 skin without gaps or overlaps, so any pixel
// belongs to exactly one part. None is black, which marks a name that was not found in the lookup
// further down.
const Part kParts[] = {
    {"above", {0, 0, 120, 10}, RGB(10, 10, 10)},        {"below", {0, 90, 120, 100}, RGB(20, 20, 20)},
    {"left of", {0, 10, 10, 90}, RGB(30, 30, 30)},      {"right of", {110, 10, 120, 90}, RGB(40, 40, 40)},
    {"top-left", {10, 10, 30, 30}, RGB(255, 0, 0)},     {"top-right", {90, 10, 110, 30}, RGB(0, 255, 0)},
    {"bottom-left", {10, 70, 30, 90}, RGB(0, 0, 255)},  {"bottom-right", {90, 70, 110, 90}, RGB(255, 255, 0)},
    {"top band", {30, 10, 90, 30}, RGB(0, 255, 255)},   {"bottom band", {30, 70, 90, 90}, RGB(200, 0, 200)},
    {"left band", {10, 30, 30, 70}, RGB(255, 128, 0)},  {"right band", {90, 30, 110, 70}, RGB(128, 0, 255)},
    {"interior", {30, 30, 90, 70}, RGB(255, 255, 255)},
};

void Paint(CRV_DIB& dib, const RECT& r, COLORREF c) {
  // Right and bottom are exclusive, so neighbouring parts can share an edge value. There is no
  // clipping, so the rectangle must lie inside the bitmap.
  for (int y = r.top; y < r.bottom; ++y) {
    BYTE* row = dib.GetRow(y);
    for (int x = r.left; x < r.right; ++x) {
      // A 24-bit pixel is stored as blue, green, red, the reverse of the order in which the
      // colours are written above.
      row[x * 3] = GetBValue(c);
      row[x * 3 + 1] = GetGValue(c);
      row[x * 3 + 2] = GetRValue(c);
    }
  }
}

bool MakeSkin(CRV_DIB& dib) {
  // Paint writes three bytes per pixel, so the depth has to be 24 bits.
  if (!dib.Create(120, 100, 24, 0)) return false;
  for (const Part& part : kParts) Paint(dib, part.rect, part.colour);
  return true;
}

// The bitmap is replaced in place, growing from 120 x 100 to 160 x 120. Corners keep their size,
// bands and interior stretch, and the outer strips follow.
TEST(GUIZoom, TheBitmapIsRecomposedWithEveryPartInItsNewPlaceAndResetBringsItBack) {
  CRV_DIB dib;
  ASSERT_TRUE(MakeSkin(dib));
  CGUIZoom zoom;
  SetUpSkin(zoom);
  const RECT r = zoom.Resize(40, 20, &dib, nullptr, 0, 0);
  EXPECT_EQ(RectText(r), "0,0,160,120");
  ASSERT_EQ(dib.GetWidth(), 160);
  ASSERT_EQ(dib.GetHeight(), 120);
  // Many points sit beside the new seams. The right band starts at 90 + 40 = 130 and the bottom
  // band at 70 + 20 = 90, so (129, 89) is the last interior pixel and (128, 20) still belongs to
  // the top band.
  const struct {
    POINT at;
    const char* part;
  } rows[] = {
      {{15, 15}, "top-left"},  {{145, 15}, "top-right"},  {{15, 105}, "bottom-left"}, {{145, 105}, "bottom-right"},
      {{31, 20}, "top band"},  {{128, 20}, "top band"},   {{80, 100}, "bottom band"}, {{20, 31}, "left band"},
      {{20, 88}, "left band"}, {{140, 60}, "right band"}, {{80, 60}, "interior"},     {{129, 89}, "interior"},
      {{5, 60}, "left of"},    {{155, 60}, "right of"},   {{80, 5}, "above"},         {{80, 115}, "below"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.part) + " at " + std::to_string(row.at.x) + "," + std::to_string(row.at.y));
    // Parts are looked up by name. A misspelt one would leave black, which no part uses, and so
    // fail the comparison.
    COLORREF want = 0;
    for (const Part& part : kParts)
      if (std::string(part.what) == row.part) want = part.colour;
    EXPECT_EQ(dib.GetPixelColor(row.at), want);
  }
  // Back to the skin's own size and look.
  EXPECT_TRUE(zoom.Reset(&dib));
  ASSERT_EQ(dib.GetWidth(), 120);
  ASSERT_EQ(dib.GetHeight(), 100);
  for (const Part& part : kParts) {
    SCOPED_TRACE(part.what);
    // The centre is far enough from the seams to show the part's own colour whatever happens along
    // its edges.
    const POINT centre{(part.rect.left + part.rect.right) / 2, (part.rect.top + part.rect.bottom) / 2};
    EXPECT_EQ(dib.GetPixelColor(centre), part.colour);
  }
  // The second call finds the skin's own size already in place and reports that there was nothing
  // to undo.
  EXPECT_FALSE(zoom.Reset(&dib));
}

// Windows need a display, so one is started and stopped around each test. The tests without
// windows use the plain test form instead.
class ZoomWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { lumira::display::StartDisplay(lumira::display::DisplayKind::Headless); }
  void TearDown() override { lumira::display::StopDisplay(); }
};

// A listener that forbids moving a child by writing 0 to `allow`, and records which windows it was
// asked about.
class Refuser : public IGUIZoom {
 public:
  void OnMoveChild(CGUIZoom*, HWND child, int* allow) override {
    asked.push_back(child);
    *allow = 0;
  }
  std::vector<HWND> asked;
};

RECT WindowRect(CWnd& w) {
  RECT r;
  w.GetWindowRect(&r);
  return r;
}

// Gives the child's place in the parent's client coordinates, so the result does not change when
// the parent itself moves.
RECT ChildRect(CWnd& child, CWnd& parent) {
  RECT r = WindowRect(child);
  parent.ScreenToClient(&r);
  return r;
}

// The anchor decides which edge stays: -1 moves the left edge by the whole growth, 50 - 40 = 10.
// Starting at 10 that would give -30, so the window is shifted to 0 and keeps its width of 160.
TEST_F(ZoomWindowTest, TheWindowItsChildrenAndRectanglesFollowTheZoom) {
  const struct {
    const char* what;
    int left;
    int anchorX;
    bool refuse;
    const char* window;
    const char* child;
  } rows[] = {
      {"grows to the right", 50, 0, false, "50,50,210,170", "135,45,145,75"},
      {"right edge kept", 50, -1, false, "10,50,170,170", "135,45,145,75"},
      {"left edge pushed back onto the screen", 10, -1, false, "0,50,160,170", "135,45,145,75"},
      {"a listener keeps the child", 50, 0, true, "50,50,210,170", "95,40,105,60"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CWnd window, child;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "zoomed", WS_POPUP | WS_VISIBLE, row.left, 50, 120, 100,
                                nullptr, nullptr));
    // The child lies in the right band, so it moves 40 across. Down, it follows the stretch from
    // 40 to 60 rows: 40 becomes 30 + 10 * 1.5 = 45, and 60 becomes 75.
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 95, 40, 10, 20,
                               window.GetSafeHwnd(), nullptr));
    CRV_DIB dib;
    ASSERT_TRUE(MakeSkin(dib));
    CGUIZoom zoom;
    SetUpSkin(zoom, &window);
    Refuser refuser;
    if (row.refuse) zoom.AddListener(&refuser);
    // Lies in the top right corner, which moves across but not down. Its address is registered, so
    // it must stay alive and in place until the resize is done.
    RECT registered{100, 15, 105, 20};
    zoom.AddRect(&registered);
    // The bitmap is registered here, which is why Resize below gets null in its place.
    zoom.AddDib(&dib);
    const RECT r = zoom.Resize(40, 20, nullptr, nullptr, row.anchorX, 0);
    EXPECT_EQ(RectText(r), row.window);
    EXPECT_EQ(RectText(WindowRect(window)), row.window);
    EXPECT_EQ(RectText(ChildRect(child, window)), row.child);
    EXPECT_EQ(RectText(registered), "140,15,145,20");
    if (row.refuse) {
      // One child means one question. The refusal concerns that child only, so the window and the
      // registered rectangle change as usual.
      EXPECT_EQ(refuser.asked.size(), 1u);
    }
    child.DestroyWindow();
    window.DestroyWindow();
  }
}

// Polygons of four points come back unchanged with false. From five on the points are mapped: 109
// lies in the right corner and becomes 149, and (10, 50) in the left band goes down by half of 20.
TEST(GUIZoom, APolygonIsMappedWithCornerPointsAddedAndSpikesDropped) {
  const struct {
    const char* what;
    std::vector<POINT> points;
    bool result;
    const char* want;
  } rows[] = {
      {"four points are left alone",
       {{10, 10}, {109, 10}, {109, 89}, {10, 89}},
       false,
       "(10,10)(109,10)(109,89)(10,89)"},
      {"corners and a band",
       {{10, 10}, {109, 10}, {109, 89}, {10, 89}, {10, 50}},
       true,
       "(10,10)(149,10)(149,109)(10,109)(10,60)"},
      {"a repeated point goes",
       {{10, 10}, {109, 10}, {109, 10}, {109, 89}, {10, 89}, {10, 50}},
       true,
       "(10,10)(149,10)(149,109)(10,109)(10,60)"},
      // Into the strip left of the area: the corner points come in, turn
      // back sharply and go; the point past the screen edge is pulled to 0.
      {"leaving the area to the left",
       {{10, 10}, {109, 10}, {109, 89}, {10, 89}, {-5, 50}},
       true,
       "(10,10)(149,10)(149,109)(10,109)(0,60)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CGUIZoom zoom;
    SetUpSkin(zoom);
    zoom.Resize(40, 20, nullptr, nullptr, 0, 0);
    std::vector<POINT> points = row.points;
    // 160 and 120 are the grown size of the whole skin, 120 + 40 by 100 + 20.
    EXPECT_EQ(zoom.RemapPolygon(points, 160, 120), row.result);
    EXPECT_EQ(RectText(points), row.want);
  }
  CGUIZoom unset;
  // Five points would be enough for mapping, so the refusal can only come from the missing Setup.
  std::vector<POINT> five{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  EXPECT_FALSE(unset.RemapPolygon(five, 10, 10));
}

// The border is four pixels deep and its bits are top 1, bottom 2, left 4 and right 8. At a width
// of 120, x = 3 and x = 116 still hit while 4 and 115 do not, and a corner adds two bits, such as
// 2 + 8 = 10.
TEST(GUIZoom, BorderHitsAndTheirCursors) {
  const struct {
    int x, y;
    WORD hit;
  } hits[] = {{0, 50, 4}, {3, 50, 4},  {4, 50, 0}, {119, 50, 8},  {116, 50, 8}, {115, 50, 0},
              {50, 0, 1}, {50, 99, 2}, {0, 0, 5},  {119, 99, 10}, {60, 50, 0}};
  for (const auto& h : hits) EXPECT_EQ(CGUIZoom::HitTestBorder(h.x, h.y, 120, 100), h.hit) << h.x << "," << h.y;

  const struct {
    RECT top, left;
    WORD hit;
    UINT cursor;
  } cursors[] = {
      {kTop, kLeft, 8, CGUIZoom::kWidthOnly},
      {kTop, kLeft, 2, CGUIZoom::kHeightOnly},
      {kTop, kLeft, 10, CGUIZoom::kBoth},
      {kTop, kLeft, 0, CGUIZoom::kNotResizable},
      {kTop, RECT{0, 30, 0, 30}, 10, CGUIZoom::kWidthOnly},
      {RECT{30, 0, 30, 0}, kLeft, 4, CGUIZoom::kNotResizable},
  };
  // The cursor shows only what the skin can do. A corner hit in a width-only skin gives the width
  // cursor, and a left hit in a skin without a width range gives none.
  for (const auto& c : cursors) {
    CGUIZoom zoom;
    zoom.Setup(nullptr, kArea, kInterior, c.top, c.left, kRight, kBottom, 1);
    EXPECT_EQ(zoom.CursorForHit(c.hit), c.cursor);
  }
}

}  // namespace
