#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using lumira::test::TestCanvas;

namespace {

// A 2x1 icon: pixel 0 transparent (mask white), pixel 1 opaque red.
HICON MakeIcon(uint32_t opaquePixel) {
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
  TestCanvas c(3, 1, 0x00336699);
  ASSERT_TRUE(DrawIcon(c.dc(), 0, 0, icon));
  EXPECT_EQ(c.At(0, 0), 0x00336699u);
  EXPECT_EQ(c.At(1, 0), 0x00FF0000u);
  EXPECT_EQ(c.At(2, 0), 0x00336699u);
  // Stretched to 4x2 each icon pixel covers 2x2.
  TestCanvas big(4, 2, 0x00336699);
  ASSERT_TRUE(DrawIconEx(big.dc(), 0, 0, icon, 4, 2, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(big.At(1, 1), 0x00336699u);
  EXPECT_EQ(big.At(2, 1), 0x00FF0000u);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(c.dc(), 0, 0, icon));
}

TEST(IconTest, IconInfoHandsOutFreshBitmaps) {
  HICON icon = MakeIcon(0x00FF0000);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 1u);
  BITMAP bm{};
  ASSERT_EQ(GetObject(info.hbmColor, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 2);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  ASSERT_EQ(GetObject(info.hbmMask, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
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
  EXPECT_NEAR((c.At(1, 0) >> 16) & 0xFF, 128, 1);
  EXPECT_NEAR(c.At(1, 0) & 0xFF, 127, 1);
  DestroyIcon(icon);
}

}  // namespace
