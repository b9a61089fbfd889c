/*
 * Checks regions by themselves and as the clip of a DC: set operations, shapes, fill modes,
 * serialised data, coordinate origins and extreme sizes. Shapes are mostly probed point by point
 * with PtInRegion, and clipping is proved by drawing white over a zeroed canvas and seeing which
 * pixels changed. Return codes matter as much as shapes, since they tell an empty region, a single
 * rectangle, a complex area and an error apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using lumira::test::TestCanvas;

namespace {

// Region membership as a picture: 'X' inside, '.' outside.
void ExpectRegion(HRGN rgn, const std::vector<const char*>& rows, const char* what) {
  // The picture starts at (0, 0) and each row ends at its terminating zero. Points outside the
  // picture are not checked.
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; rows[y][x]; ++x)
      EXPECT_EQ(PtInRegion(rgn, x, y) != FALSE, rows[y][x] == 'X') << what << " at " << x << "," << y;
}

TEST(RegionTest, CombinationsFollowTheirSetOperations) {
  // a = columns 0..2, b = columns 2..4, one row.
  struct Case {
    int mode;
    const char* row;
    int complexity;
  } cases[] = {
      {RGN_AND, "..X..", SIMPLEREGION},  {RGN_OR, "XXXXX", SIMPLEREGION}, {RGN_XOR, "XX.XX", COMPLEXREGION},
      {RGN_DIFF, "XX...", SIMPLEREGION}, {RGN_COPY, "XXX..", SIMPLEREGION},
  };
  // Right and bottom edges are exclusive, so a and b share only column 2. XOR removes it and
  // leaves columns 0..1 and 3..4, two rectangles, which is why that case alone is COMPLEXREGION.
  HRGN a = CreateRectRgn(0, 0, 3, 1);
  HRGN b = CreateRectRgn(2, 0, 5, 1);
  for (const Case& c : cases) {
    // CombineRgn writes into an existing region, so an empty one is made first.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.complexity) << c.mode;
    ExpectRegion(out, {c.row}, c.row);
    DeleteObject(out);
  }
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(none, a, CreateRectRgn(10, 10, 11, 11), RGN_AND), NULLREGION);
  // A bad source handle and an unknown mode both give ERROR, which is distinct from the NULLREGION
  // of an empty result.
  EXPECT_EQ(CombineRgn(none, a, reinterpret_cast<HRGN>(0x99), RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(none, a, b, 17), ERROR);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(none);
}

TEST(RegionTest, OffsetAndBox) {
  HRGN r = CreateRectRgn(1, 2, 4, 6);
  // Columns 1..4 move by 10 to 11..14, and rows 2..6 by -2 to 0..4.
  EXPECT_EQ(OffsetRgn(r, 10, -2), SIMPLEREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 11);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 14);
  EXPECT_EQ(box.bottom, 4);
  EXPECT_TRUE(PtInRegion(r, 11, 0));
  EXPECT_FALSE(PtInRegion(r, 14, 0)) << "right edge is outside";
  DeleteObject(r);
}

TEST(RegionTest, PolygonFillModes) {
  // A pentagram-like self-overlapping path: two overlapping squares drawn
  // as one polygon; the overlap is a hole under ALTERNATE, filled under WINDING.
  const POINT pts[] = {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {6, 2}, {6, 6}, {0, 6}};
  // From the middle of pixel (3, 3) a ray to the right crosses the edges at x = 4 and x = 6, both
  // running downwards. Two crossings are even, so ALTERNATE leaves a hole; the winding number is
  // 2, not zero, so WINDING fills it. Pixels (1, 1) and (5, 5) cross one edge and are inside
  // either way.
  HRGN alt = CreatePolygonRgn(pts, 8, ALTERNATE);
  HRGN wind = CreatePolygonRgn(pts, 8, WINDING);
  ASSERT_NE(alt, nullptr);
  ASSERT_NE(wind, nullptr);
  EXPECT_FALSE(PtInRegion(alt, 3, 3)) << "overlap is a hole in alternate mode";
  EXPECT_TRUE(PtInRegion(wind, 3, 3)) << "overlap is filled in winding mode";
  EXPECT_TRUE(PtInRegion(alt, 1, 1));
  EXPECT_TRUE(PtInRegion(wind, 5, 5));
  // 7 is neither fill mode, so no region is made.
  EXPECT_EQ(CreatePolygonRgn(pts, 8, 7), nullptr);
  DeleteObject(alt);
  DeleteObject(wind);
}

TEST(RegionTest, EllipseAndRoundRect) {
  HRGN e = CreateEllipticRgn(0, 0, 5, 5);
  // Measured at pixel centres from (2.5, 2.5), the squared radius is 6.25. Corner (0, 0) is at 4 +
  // 4 = 8, outside; its neighbour (1, 0) is at 1 + 4 = 5, inside.
  ExpectRegion(e,
               {
                   ".XXX.",
                   "XXXXX",
                   "XXXXX",
                   "XXXXX",
                   ".XXX.",
               },
               "ellipse");
  // The last two arguments are the full width and height of the corner ellipse, so the radius is
  // 2. The centre of pixel (0, 0) is 1.5 away from (2, 2) both ways: 4.5 exceeds 4, so it is cut.
  HRGN rr = CreateRoundRectRgn(0, 0, 8, 4, 4, 4);
  EXPECT_FALSE(PtInRegion(rr, 0, 0)) << "corner cut";
  EXPECT_TRUE(PtInRegion(rr, 4, 0));
  EXPECT_TRUE(PtInRegion(rr, 0, 2));
  EXPECT_FALSE(PtInRegion(rr, 7, 3));
  DeleteObject(e);
  DeleteObject(rr);
}

TEST(RegionTest, RegionDataRoundTrip) {
  HRGN a = CreateRectRgn(0, 0, 2, 2);
  HRGN b = CreateRectRgn(4, 4, 6, 6);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(both, a, b, RGN_OR);
  // Without a buffer the call returns the size needed; the second call fills a buffer of that
  // size.
  const DWORD size = GetRegionData(both, 0, nullptr);
  ASSERT_GT(size, sizeof(RGNDATAHEADER));
  std::vector<char> buf(size);
  auto* data = reinterpret_cast<RGNDATA*>(buf.data());
  ASSERT_EQ(GetRegionData(both, size, data), size);
  // The squares do not touch, so they stay two rectangles.
  EXPECT_EQ(data->rdh.nCount, 2u);
  HRGN copy = ExtCreateRegion(nullptr, size, data);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(EqualRgn(copy, both));
  data->rdh.nCount = 1000;  // a count beyond the buffer is refused
  EXPECT_EQ(ExtCreateRegion(nullptr, size, data), nullptr);
  for (HRGN r : {a, b, both, copy}) DeleteObject(r);
}

TEST(RegionTest, ClippingLimitsDrawing) {
  TestCanvas c(6, 3, 0);
  HRGN clip = CreateRectRgn(1, 0, 5, 3);
  EXPECT_EQ(SelectClipRgn(c.dc(), clip), SIMPLEREGION);
  DeleteObject(clip);  // the DC keeps its own copy
  // This punches columns 2..3 out of row 1, leaving columns 1 and 4 there. The clip box is the
  // bounding box, so the hole does not change it.
  EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 1, 4, 2), COMPLEXREGION);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 5);
  RECT all{0, 0, 6, 3};
  FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const char* expected[] = {".XXXX.", ".X..X.", ".XXXX."};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x, y) != 0, expected[y][x] == 'X') << x << "," << y;
  // Only column 1 survives, in all three rows, so the clip is one rectangle again.
  EXPECT_EQ(IntersectClipRect(c.dc(), 0, 0, 2, 3), SIMPLEREGION);
  // A null region removes the clip, and the box grows back to the full width of 6.
  EXPECT_EQ(SelectClipRgn(c.dc(), nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 6);
}

TEST(RegionTest, WindingPolygonClipsABlit) {
  TestCanvas c(7, 7, 0);
  const POINT pts[] = {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {6, 2}, {6, 6}, {0, 6}};
  HRGN rgn = CreatePolygonRgn(pts, 8, WINDING);
  SelectClipRgn(c.dc(), rgn);
  // The blit covers 7x7 while the polygon ends at 6, so the last row and column test the outside.
  PatBlt(c.dc(), 0, 0, 7, 7, WHITENESS);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(c.At(x, y) != 0, PtInRegion(rgn, x, y) != FALSE) << x << "," << y;
  // The loop only compares the drawing with the region itself; a hole wrongly present in both
  // would pass it. This pins the overlap as filled.
  EXPECT_NE(c.At(3, 3), 0u);
  DeleteObject(rgn);
}

TEST(RegionTest, OriginsMoveDrawingAndClipStaysInDeviceUnits) {
  TestCanvas c(6, 6, 0);
  POINT old;
  ASSERT_TRUE(SetViewportOrgEx(c.dc(), 2, 3, &old));
  EXPECT_EQ(old.x, 0);
  SetPixel(c.dc(), 0, 0, RGB(255, 255, 255));
  EXPECT_NE(c.At(2, 3), 0u);
  ASSERT_TRUE(OffsetViewportOrgEx(c.dc(), 1, 0, nullptr));
  POINT now;
  GetViewportOrgEx(c.dc(), &now);
  EXPECT_EQ(now.x, 3);
  SetWindowOrgEx(c.dc(), 1, 1, nullptr);
  // Device = logical - window origin + viewport origin: 1 - 1 + 3 = 3 on both axes. The colour is
  // grey, so the order of red and blue does not matter.
  SetPixel(c.dc(), 1, 1, RGB(1, 1, 1));
  EXPECT_EQ(c.At(3, 3), 0x010101u);
  // IntersectClipRect takes logical units: with the origins above, (1, 1)
  // logical is (3, 3) on the device.
  IntersectClipRect(c.dc(), 1, 1, 2, 2);
  RECT box;
  GetClipBox(c.dc(), &box);
  // GetClipBox answers in logical units, so device 3 comes back as 1.
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.top, 1);
  // Logical (2, 1) is device (4, 3): on the canvas but outside the clip.
  EXPECT_EQ(GetPixel(c.dc(), 2, 1), CLR_INVALID);
}

}  // namespace

namespace {

TEST(RegionTest, HugeFiguresFinishQuickly) {
  // Scan conversion of figures far larger than any surface stays bounded.
  HRGN e = CreateEllipticRgn(-100000000, -100000000, 100000000, 100000000);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(PtInRegion(e, 0, 0));
  DeleteObject(e);
  TestCanvas c(4, 4);
  EXPECT_TRUE(Ellipse(c.dc(), -100000000, -100000000, 100000000, 100000000));
  // The top byte is masked off; only the colour is compared.
  EXPECT_EQ(c.At(2, 2) & 0xFFFFFF, 0xFFFFFFu) << "filled with the white stock brush";
  EXPECT_EQ(CreateRectRgn(0, 0, 1 << 30, 1), nullptr) << "beyond the coordinate range";
}

}  // namespace
