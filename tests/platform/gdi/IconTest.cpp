/*
 * Checks how icons are drawn, queried and destroyed, and that none of this leaves bitmaps behind.
 * MakeIcon builds a two-pixel icon whose second pixel the test chooses: with a zero top byte the
 * mask decides what shows, otherwise the alpha blends. The leak tests create one bitmap before and
 * one after the work and look for live bitmaps among the handles in between. The last test covers
 * the rule these draws rely on, that memory DCs share their starting bitmap.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using lumira::test::TestCanvas;

namespace {

// A 2x1 icon: pixel 0 transparent (mask white), pixel 1 opaque red.
HICON MakeIcon(uint32_t opaquePixel) {
  // A monochrome row is padded to 16 bits, hence two bytes for two pixels. 0x80 sets only the
  // leftmost bit.
  const BYTE maskBits[2] = {0x80, 0};
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, maskBits);
  const uint32_t colorBits[2] = {0, opaquePixel};
  HBITMAP color = CreateBitmap(2, 1, 1, 32, colorBits);
  ICONINFO info{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);  // the icon keeps its own copies
  DeleteObject(color);
  return icon;
}

TEST(IconTest, MaskedIconLeavesTransparentPixels) {
  HICON icon = MakeIcon(0x00FF0000);
  ASSERT_NE(icon, nullptr);
  // The third column lies beyond the two-pixel icon, so it shows that DrawIcon keeps the icon's
  // own size.
  TestCanvas c(3, 1, 0x00336699);
  ASSERT_TRUE(DrawIcon(c.dc(), 0, 0, icon));
  EXPECT_EQ(c.At(0, 0), 0x00336699u);
  EXPECT_EQ(c.At(1, 0), 0x00FF0000u);
  EXPECT_EQ(c.At(2, 0), 0x00336699u);
  // Stretched to 4x2 each icon pixel covers 2x2.
  TestCanvas big(4, 2, 0x00336699);
  ASSERT_TRUE(DrawIconEx(big.dc(), 0, 0, icon, 4, 2, 0, nullptr, DI_NORMAL));
  // Columns 0 and 1 come from icon pixel 0, columns 2 and 3 from pixel 1, so these two checks sit
  // on either side of the seam.
  EXPECT_EQ(big.At(1, 1), 0x00336699u);
  EXPECT_EQ(big.At(2, 1), 0x00FF0000u);
  EXPECT_TRUE(DestroyIcon(icon));
  // A destroyed handle is dead: destroying it again or drawing with it must fail.
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(c.dc(), 0, 0, icon));
}

TEST(IconTest, IconInfoHandsOutFreshBitmaps) {
  HICON icon = MakeIcon(0x00FF0000);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  // MakeIcon passed a hotspot of 0, but an icon reports its centre: 2 / 2 = 1.
  EXPECT_EQ(info.xHotspot, 1u);
  BITMAP bm{};
  ASSERT_EQ(GetObject(info.hbmColor, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 2);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  ASSERT_EQ(GetObject(info.hbmMask, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // The caller owns both bitmaps and has to delete them; the icon stays valid until DestroyIcon.
  EXPECT_TRUE(DeleteObject(info.hbmColor));
  EXPECT_TRUE(DeleteObject(info.hbmMask));
  EXPECT_FALSE(DeleteObject(icon)) << "icons are destroyed with DestroyIcon";
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(GetIconInfo(icon, &info));
}

TEST(IconTest, AlphaIconBlendsByItsStraightAlpha) {
  HICON icon = MakeIcon(0x80FF0000);  // half-transparent red
  TestCanvas c(2, 1, 0xFF0000FF);
  ASSERT_TRUE(DrawIcon(c.dc(), 0, 0, icon));
  EXPECT_EQ(c.At(0, 0), 0xFF0000FFu) << "alpha 0 leaves the background";
  // Alpha 0x80 is 128 of 255: red becomes 255 * 128 / 255 = 128, and the blue background keeps 255
  // * 127 / 255 = 127. The tolerance of 1 allows for rounding.
  EXPECT_NEAR((c.At(1, 0) >> 16) & 0xFF, 128, 1);
  EXPECT_NEAR(c.At(1, 0) & 0xFF, 127, 1);
  DestroyIcon(icon);
}

}  // namespace

namespace {

TEST(IconTest, DrawingAnAlphaIconLeavesNoBitmapBehind) {
  HICON icon = MakeIcon(0x80FF0000);
  TestCanvas c(2, 1, 0xFF0000FF);
  // Another memory DC holds the shared bitmap new DCs start with, as the
  // program's windows do: the draw must still give its own DC that bitmap
  // back and so free its copy of the icon.
  HDC other = CreateCompatibleDC(nullptr);
  // Handles are handed out in rising order: whatever the draws made lies
  // between the two marks.
  HBITMAP before = CreateBitmap(1, 1, 1, 32, nullptr);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(DrawIcon(c.dc(), 0, 0, icon));
  HBITMAP after = CreateBitmap(1, 1, 1, 32, nullptr);
  int left = 0;
  // The marks themselves are left out of the range; FindBitmap returns null for a handle that no
  // longer names a bitmap.
  for (auto h = reinterpret_cast<uintptr_t>(before) + 1; h < reinterpret_cast<uintptr_t>(after); ++h)
    left += lumira::gdi::FindBitmap(reinterpret_cast<HGDIOBJ>(h)) != nullptr;
  EXPECT_EQ(left, 0) << "each draw keeps a copy of the icon";
  DeleteObject(before);
  DeleteObject(after);
  DeleteDC(other);
  DestroyIcon(icon);
}

TEST(IconTest, DestroyingAnIconFreesEveryBitmapItMade) {
  // The stock objects, made with the first DC, stay.
  DeleteDC(CreateCompatibleDC(nullptr));
  // The two pixels take the two ways of drawing, by alpha and by mask.
  for (const uint32_t pixel : {0x80FF0000u, 0x00FF0000u}) {
    SCOPED_TRACE(pixel >> 24 ? "alpha icon" : "masked icon");
    HBITMAP before = CreateBitmap(1, 1, 1, 32, nullptr);
    {
      HICON icon = MakeIcon(pixel);
      // The canvas owns a bitmap too, so it must go out of scope before the handles are counted.
      TestCanvas c(2, 1, 0xFF0000FF);
      ASSERT_TRUE(DrawIcon(c.dc(), 0, 0, icon));
      ASSERT_TRUE(DestroyIcon(icon));
    }
    HBITMAP after = CreateBitmap(1, 1, 1, 32, nullptr);
    int left = 0;
    for (auto h = reinterpret_cast<uintptr_t>(before) + 1; h < reinterpret_cast<uintptr_t>(after); ++h)
      left += lumira::gdi::FindBitmap(reinterpret_cast<HGDIOBJ>(h)) != nullptr;
    EXPECT_EQ(left, 0);
    DeleteObject(before);
    DeleteObject(after);
  }
}

TEST(IconTest, TheStartingBitmapGoesBackIntoEveryMemoryDc) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  // SelectObject returns the bitmap it replaces, here the starting one, which `first` still holds.
  // Putting it back must work all the same.
  HGDIOBJ start = SelectObject(second, bitmap);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(SelectObject(second, start), bitmap) << "the starting bitmap did not go back";
  EXPECT_TRUE(DeleteObject(bitmap)) << "the bitmap is still selected";
  HBITMAP other = CreateBitmap(4, 4, 1, 32, nullptr);
  ASSERT_NE(SelectObject(first, other), nullptr);
  EXPECT_EQ(SelectObject(second, other), nullptr) << "a bitmap lives in one memory DC at a time";
  // `other` is still selected into `first`, so the DCs go before the bitmap.
  DeleteDC(first);
  DeleteDC(second);
  DeleteObject(other);
}

}  // namespace
