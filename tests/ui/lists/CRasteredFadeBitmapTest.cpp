#include <gtest/gtest.h>

#include "ui/lists/CRasteredFadeBitmap.h"

namespace {

bool MaskBit(const CRV_DIB& mask, int x, int y) {
  const BYTE* row = mask.GetRow(y);
  return (row[x / 8] >> (7 - x % 8)) & 1;
}

TEST(CRasteredFadeBitmapTest, TheRasterGrowsSquareAndOnlyWhenItMust) {
  struct Step {
    int width, height;
    int side;  // expected side after the call
    const char* what;
  } steps[] = {
      {100, 40, 100, "an empty bitmap takes the larger side"},
      {150, 10, 200, "growing doubles at least"},
      {50, 50, 200, "a smaller request changes nothing"},
      {200, 200, 200, "an exact fit changes nothing"},
  };
  CRasteredFadeBitmap raster;
  for (const Step& s : steps) {
    ASSERT_TRUE(raster.EnsureRaster(s.width, s.height)) << s.what;
    EXPECT_EQ(raster.GetWidth(), s.side) << s.what;
    EXPECT_EQ(raster.GetHeight(), s.side) << s.what;
    EXPECT_EQ(raster.Mask().GetWidth(), s.side) << s.what;
    EXPECT_EQ(raster.GetBitCount(), 24) << s.what;
    EXPECT_EQ(raster.Mask().GetBitCount(), 1) << s.what;
  }
  CRasteredFadeBitmap none;
  EXPECT_FALSE(none.EnsureRaster(0, 0));
}

TEST(CRasteredFadeBitmapTest, MaskBitsLieUnderTheBlackPixelsOfAChequerboard) {
  CRasteredFadeBitmap raster;
  ASSERT_TRUE(raster.EnsureRaster(21, 13));
  const int side = raster.GetWidth();
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const COLORREF c = raster.GetPixelColor(POINT{x, y});
      ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << x << "," << y;
      const bool black = c == 0;
      EXPECT_EQ(black, (x + y) % 2 == 0) << "even rows start black at " << x << "," << y;
      EXPECT_EQ(MaskBit(raster.Mask(), x, y), black) << x << "," << y;
      if (x + 1 < side) {
        EXPECT_NE(c, raster.GetPixelColor(POINT{x + 1, y}));
      }
      if (y + 1 < side) {
        EXPECT_NE(c, raster.GetPixelColor(POINT{x, y + 1}));
      }
    }
  }
}

}  // namespace
