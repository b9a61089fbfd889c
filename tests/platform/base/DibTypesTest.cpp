/*
 * Checks that DibHeader builds a 40-byte uncompressed header which passes width, signed height and
 * bit depth through unchanged, and that Dib32Info wraps such a header for 32-bit pixels.
 */
#include "platform/base/DibTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(DibTypes, HeaderOfAnUncompressedPictureWithoutColourTable) {
  struct Case {
    LONG width;
    LONG height;
    WORD bits;
  } cases[] = {{640, 480, 32}, {3, -2, 32}, {1, 1, 24}, {7, 5, 8}};
  for (const Case& c : cases) {
    const BITMAPINFOHEADER h = DibHeader(c.width, c.height, c.bits);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, c.width);
    EXPECT_EQ(h.biHeight, c.height) << "a negative height keeps the rows top-down";
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, c.bits);
    EXPECT_EQ(h.biCompression, BI_RGB);
    // Adding the fields checks several zeros at once; the colour count stays 0 even for the 8-bit
    // row.
    EXPECT_EQ(h.biSizeImage + h.biClrUsed + h.biClrImportant, 0u);
    EXPECT_EQ(h.biXPelsPerMeter + h.biYPelsPerMeter, 0);
  }
  const BITMAPINFO info = Dib32Info(9, -4);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  EXPECT_EQ(info.bmiHeader.biHeight, -4);
  EXPECT_EQ(info.bmiColors[0].rgbRed + info.bmiColors[0].rgbReserved, 0);
}

}  // namespace
