#include <gtest/gtest.h>

#include <cstddef>

#include "platform/gdi/Gdi.h"

namespace {

TEST(GdiStructTest, FileRecordsHaveTheirOnDiskSizes) {
  EXPECT_EQ(sizeof(BITMAPFILEHEADER), 14u);
  EXPECT_EQ(offsetof(BITMAPFILEHEADER, bfSize), 2u);
  EXPECT_EQ(offsetof(BITMAPFILEHEADER, bfOffBits), 10u);
  EXPECT_EQ(sizeof(BITMAPINFOHEADER), 40u);
  EXPECT_EQ(sizeof(BITMAPCOREHEADER), 12u);
  EXPECT_EQ(sizeof(RGBQUAD), 4u);
  EXPECT_EQ(sizeof(BLENDFUNCTION), 4u);
  EXPECT_EQ(sizeof(LOGFONT), 60u);
  EXPECT_EQ(offsetof(LOGFONT, lfWeight), 16u);
  EXPECT_EQ(offsetof(LOGFONT, lfItalic), 20u);
  EXPECT_EQ(offsetof(LOGFONT, lfFaceName), 28u);
}

TEST(GdiStructTest, RasterOperationCodesAreThePlatformValues) {
  EXPECT_EQ(SRCAND, 0x8800C6u);
  EXPECT_EQ(SRCINVERT, 0x660046u);
  EXPECT_EQ(SRCCOPY, 0xCC0020u);
}

}  // namespace
