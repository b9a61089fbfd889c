/*
 * Exercises the GDI object wrappers on real handles: bitmaps and fonts made through their objects,
 * temporaries looked up from raw handles, region arithmetic, and clipping by a selected region.
 * Each test builds its own objects. Drawing goes to a memory DC with a bitmap selected into it, so
 * pixels can be read back.
 */
#include <gtest/gtest.h>

#include "platform/mfc/Mfc.h"

namespace {

TEST(CGdiObjectTest, BitmapSelectedIntoMemoryDcIsDrawnAndDeletedWithItsObject) {
  // Declared outside the block so that the handle's value can still be probed after the
  // destructors have run.
  HBITMAP handle = nullptr;
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 8, 6));
    handle = bitmap;
    BITMAP info{};
    ASSERT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 6);

    // The DC's own bitmap comes back as a temporary, which is put back.
    CBitmap* old = dc.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old, &bitmap);
    dc.FillSolidRect(0, 0, 8, 6, RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(7, 5), RGB(10, 20, 30));
    // The old bitmap must go back before the block ends: bitmap is destroyed before dc, and GDI
    // does not delete a bitmap that is still selected.
    EXPECT_EQ(dc.SelectObject(old), &bitmap);
    EXPECT_FALSE(bitmap.Attach(bitmap.m_hObject)) << "an object holds one handle";
  }
  EXPECT_EQ(::GetObjectType(handle), 0u) << "the object deletes its bitmap";
}

TEST(CGdiObjectTest, TemporariesAreOfTheHandlesClassAndNeverDeleteIt) {
  LOGFONT logFont{};
  logFont.lfHeight = -12;
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&logFont));
  LOGFONT back{};
  ASSERT_GT(font.GetLogFont(&back), 0);
  EXPECT_EQ(back.lfHeight, -12);

  HRGN region = ::CreateRectRgn(0, 0, 4, 4);
  EXPECT_NE(dynamic_cast<CFont*>(CGdiObject::FromHandle(static_cast<HFONT>(font))), nullptr);
  EXPECT_NE(CRgn::FromHandle(region), nullptr);
  EXPECT_EQ(CRgn::FromHandle(region), CGdiObject::FromHandle(region)) << "one temporary per handle";
  EXPECT_EQ(dynamic_cast<CBitmap*>(CGdiObject::FromHandle(region)), nullptr);
  EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);

  // Pointers obtained from FromHandle must not be used after this. The region was made with the
  // raw API, so the test deletes it itself.
  CGdiObject::DeleteTempMap();
  EXPECT_EQ(::GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
  EXPECT_EQ(::GetObjectType(static_cast<HFONT>(font)), static_cast<DWORD>(OBJ_FONT));
  EXPECT_TRUE(::DeleteObject(region));
}

TEST(CGdiObjectTest, RegionsCombineAndAnswerPointsAndBoxes) {
  CRgn a;
  CRgn b;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgn(5, 5, 20, 20));
  struct Case {
    int mode;
    int type;
    RECT box;
    POINT inside;
    POINT outside;
  };
  // The squares overlap in (5,5)-(10,10). For RGN_OR the point (15,2) lies inside the bounding box
  // but in neither square, so a box test alone would wrongly accept it.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, {0, 0, 20, 20}, {15, 15}, {15, 2}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 20, 20}, {2, 2}, {7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CRgn result;
    // CombineRgn replaces the contents of an existing region, so the target needs a handle first,
    // even an empty one.
    ASSERT_TRUE(result.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.type);
    RECT box{};
    result.GetRgnBox(&box);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
    EXPECT_TRUE(result.PtInRegion(c.inside.x, c.inside.y));
    EXPECT_FALSE(result.PtInRegion(c.outside.x, c.outside.y));
  }

  CRgn copy;
  ASSERT_TRUE(copy.CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(copy.CopyRgn(&a), SIMPLEREGION);
  EXPECT_TRUE(copy.EqualRgn(&a));
  EXPECT_EQ(copy.OffsetRgn(3, 0), SIMPLEREGION);
  EXPECT_FALSE(copy.EqualRgn(&a));
  EXPECT_FALSE(copy.EqualRgn(nullptr));
  EXPECT_EQ(copy.CombineRgn(nullptr, &b, RGN_OR), ERROR);
}

TEST(CGdiObjectTest, SelectedRegionClipsDrawing) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 10, 10));
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 0));
  CRgn clip;
  ASSERT_TRUE(clip.CreateRectRgn(2, 2, 5, 5));
  // Right and bottom edges are exclusive: only pixels 2 to 4 in each direction take the red.
  EXPECT_EQ(dc.SelectObject(&clip), SIMPLEREGION);
  dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(7, 7), CLR_INVALID) << "a pixel outside the clip region is not read";
  // The cast picks the region overload; a bare nullptr would fit the bitmap one equally well.
  dc.SelectObject(static_cast<CRgn*>(nullptr));  // no region: nothing clipped
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(7, 7), RGB(0, 0, 0));
  dc.FillSolidRect(0, 0, 10, 10, RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(7, 7), RGB(0, 255, 0));
  dc.SelectObject(old);
}

}  // namespace
