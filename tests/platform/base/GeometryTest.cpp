/*
 * Checks the rectangle functions that work on plain RECT pointers, then the CRect, CPoint and
 * CSize classes with their operators. Rectangles are half-open: left and top belong to them, right
 * and bottom do not, which decides the results for touching edges, emptiness and point tests.
 * Several tests change one rectangle step by step, so a result there is the input of the next
 * call.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Geometry.h"

namespace {

// Turning a rectangle into text lets one comparison cover four coordinates and show them on
// failure. A CRect can be passed as well.
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(RectFunctions, SetOperationsTable) {
  // The difference is a minus b and has to be a single rectangle. So b cuts something off only
  // where it spans a completely in one direction: from x = 6 over the full height it leaves
  // "0,0,6,10", while covering just a corner leaves a whole.
  struct Case {
    const char* what;
    RECT a;
    RECT b;
    BOOL intersects;
    const char* intersection;
    BOOL unionNonEmpty;
    const char* unionRect;
    BOOL subtractNonEmpty;
    const char* difference;
  } cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, "5,5,10,10", TRUE, "0,0,15,15", TRUE, "0,0,10,10"},
      {"touching edges do not meet", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, "0,0,0,0", TRUE, "0,0,20,10", TRUE, "0,0,10,10"},
      {"b covers right part", {0, 0, 10, 10}, {6, -5, 20, 20}, TRUE, "6,0,10,10", TRUE, "0,-5,20,20", TRUE, "0,0,6,10"},
      {"b covers left part", {0, 0, 10, 10}, {-1, 0, 4, 10}, TRUE, "0,0,4,10", TRUE, "-1,0,10,10", TRUE, "4,0,10,10"},
      {"b covers top part", {0, 0, 10, 10}, {0, -3, 10, 2}, TRUE, "0,0,10,2", TRUE, "0,-3,10,10", TRUE, "0,2,10,10"},
      {"b covers bottom part", {0, 0, 10, 10}, {-2, 7, 12, 12}, TRUE, "0,7,10,10", TRUE, "-2,0,12,12", TRUE, "0,0,10,7"},
      {"b in the middle", {0, 0, 10, 10}, {3, 3, 6, 6}, TRUE, "3,3,6,6", TRUE, "0,0,10,10", TRUE, "0,0,10,10"},
      {"b covers a", {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE, "2,2,4,4", TRUE, "0,0,10,10", FALSE, "0,0,0,0"},
      {"empty b takes no part", {1, 1, 3, 3}, {5, 5, 5, 9}, FALSE, "0,0,0,0", TRUE, "1,1,3,3", TRUE, "1,1,3,3"},
      {"both empty", {0, 0, 0, 0}, {4, 4, 2, 2}, FALSE, "0,0,0,0", FALSE, "0,0,0,0", FALSE, "0,0,0,0"},
  };
  for (const auto& c : cases) {
    // Starts with values that no row expects, so a call that returns FALSE must still write the
    // zero rectangle to pass.
    RECT r{9, 9, 9, 9};
    EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.intersects) << c.what;
    EXPECT_EQ(Text(r), c.intersection) << c.what;
    EXPECT_EQ(UnionRect(&r, &c.a, &c.b), c.unionNonEmpty) << c.what;
    EXPECT_EQ(Text(r), c.unionRect) << c.what;
    EXPECT_EQ(SubtractRect(&r, &c.a, &c.b), c.subtractNonEmpty) << c.what;
    EXPECT_EQ(Text(r), c.difference) << c.what;
  }
}

TEST(RectFunctions, PointsEdgesAndNulls) {
  RECT r;
  ASSERT_TRUE(SetRect(&r, 0, 0, 10, 5));
  struct Case {
    // For a rectangle from 0,0 to 10,5 the last point inside is 9,4; x = 10 or y = 5 is already
    // outside.
    POINT p;
    BOOL inside;
  } cases[] = {{{0, 0}, TRUE}, {{9, 4}, TRUE}, {{10, 4}, FALSE}, {{9, 5}, FALSE}, {{-1, 0}, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(PtInRect(&r, c.p), c.inside) << c.p.x << "," << c.p.y;

  EXPECT_TRUE(OffsetRect(&r, 2, -1));
  EXPECT_EQ(Text(r), "2,-1,12,4");
  EXPECT_TRUE(InflateRect(&r, 1, 2));
  EXPECT_EQ(Text(r), "1,-3,13,6");
  RECT copy;
  EXPECT_TRUE(CopyRect(&copy, &r));
  EXPECT_TRUE(EqualRect(&copy, &r));
  EXPECT_TRUE(SetRectEmpty(&copy));
  EXPECT_TRUE(IsRectEmpty(&copy));

  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
  // A null rectangle counts as empty, so this call answers TRUE where the others around it answer
  // FALSE. Even two nulls are not equal.
  EXPECT_TRUE(IsRectEmpty(nullptr));
  EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
  EXPECT_FALSE(IntersectRect(&r, nullptr, &r));
  EXPECT_FALSE(EqualRect(nullptr, nullptr));

  // Adding 2 to INT32_MAX - 1 goes one past the largest value and wraps to INT32_MIN.
  RECT far{INT32_MAX - 1, 0, INT32_MAX, 1};
  EXPECT_TRUE(OffsetRect(&far, 2, 0)) << "coordinates wrap instead of overflowing";
  EXPECT_EQ(far.left, INT32_MIN);
}

TEST(CRect, OperationsAndOperators) {
  CRect r(10, 20, 0, 0);
  // Swaps sides that are the wrong way round: left 10 with right 0, and top 20 with bottom 0.
  r.NormalizeRect();
  EXPECT_EQ(Text(r), "0,0,10,20");
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 20);
  EXPECT_EQ(r.Size(), CSize(10, 20));
  EXPECT_EQ(r.CenterPoint(), CPoint(5, 10));
  // Adding both sides before halving would exceed 32 bits here.
  EXPECT_EQ(CRect(INT32_MAX - 2, 0, INT32_MAX, 0).CenterPoint().x, INT32_MAX - 1) << "no overflow in the middle";

  r.DeflateRect(1, 2);
  EXPECT_EQ(Text(r), "1,2,9,18");
  // Four amounts apply to left, top, right and bottom in turn: 1,2,9,18 becomes 0,0,12,22. A CRect
  // argument, as in the next call, is read as the same four amounts.
  r.InflateRect(1, 2, 3, 4);
  EXPECT_EQ(Text(r), "0,0,12,22");
  r.DeflateRect(CRect(0, 0, 2, 2));
  EXPECT_EQ(Text(r), "0,0,10,20");
  r.OffsetRect(CPoint(5, 5));
  EXPECT_EQ(r.TopLeft(), CPoint(5, 5));
  r.MoveToXY(0, 0);
  EXPECT_EQ(r.BottomRight(), CPoint(10, 20));
  // TopLeft returns a reference into the rectangle, so assigning to it moves that corner while
  // right and bottom stay.
  r.TopLeft() = CPoint(1, 1);
  EXPECT_EQ(Text(r), "1,1,10,20");

  EXPECT_EQ(Text(CRect(0, 0, 10, 10) & CRect(5, 5, 20, 20)), "5,5,10,10");
  EXPECT_EQ(Text(CRect(0, 0, 10, 10) | CRect(5, 5, 20, 20)), "0,0,20,20");
  EXPECT_EQ(Text(CRect(0, 0, 10, 10) + CPoint(1, 2)), "1,2,11,12");
  EXPECT_EQ(Text(CRect(0, 0, 10, 10) - CSize(1, 2)), "-1,-2,9,8");
  // Adding a CRect grows each side outwards, unlike adding a point or size, which moves the whole
  // rectangle.
  EXPECT_EQ(Text(CRect(2, 2, 8, 8) + CRect(1, 1, 1, 1)), "1,1,9,9");
  EXPECT_TRUE(CRect(1, 2, 3, 4) == CRect(1, 2, 3, 4));
  EXPECT_TRUE(CRect(1, 2, 3, 4) != CRect(1, 2, 3, 5));
  EXPECT_TRUE(CRect().IsRectNull());
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  EXPECT_TRUE(CRect(CPoint(1, 1), CSize(2, 2)).PtInRect(CPoint(2, 2)));

  CRect both;
  // Without a common area the result is FALSE and the target is set to zeros.
  EXPECT_FALSE(both.IntersectRect(CRect(0, 0, 1, 1), CRect(2, 2, 3, 3)));
  EXPECT_TRUE(both.IsRectNull());
  const CRect named(1, 2, 3, 4);
  const RECT* asPointer = named;
  EXPECT_EQ(asPointer->left, 1) << "a CRect passes where a RECT pointer is expected";
}

TEST(CPointAndCSize, Arithmetic) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  EXPECT_EQ(p, CPoint(4, 5));
  // The type of the right operand decides the result: point minus point is a distance, a CSize,
  // while point minus size is again a point.
  EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
  EXPECT_EQ(p - CSize(4, 5), CPoint(0, 0));
  EXPECT_EQ(-p, CPoint(-4, -5));
  EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
  EXPECT_EQ(CSize(2, 3) + CPoint(1, 1), CPoint(3, 4));
  EXPECT_EQ(Text(CPoint(1, 1) + CRect(0, 0, 2, 2)), "1,1,3,3");
  // The cast stores -3 as 65533 in 16 bits, so unpacking has to extend the sign to get -3 back.
  EXPECT_EQ(CPoint(MAKELPARAM(static_cast<WORD>(-3), 7)), CPoint(-3, 7)) << "packed 16-bit coordinates";
  EXPECT_TRUE(CPoint(1, 2) != CPoint(2, 1));
}

}  // namespace
