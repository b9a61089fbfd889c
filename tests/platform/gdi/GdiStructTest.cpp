#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Gdi.h"

namespace {

// The sizes and offsets are checked where the records are declared; what
// is left is the byte order of the fields as a file holds them.
TEST(GdiStructTest, FileRecordsLieInMemoryAsOnDisk) {
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfSize = 0x00012346;
  file.bfOffBits = 54;
  const BYTE fileBytes[14] = {'B', 'M', 0x46, 0x23, 0x01, 0x00, 0, 0, 0, 0, 54, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&file, fileBytes, sizeof fileBytes), 0);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = -2;
  info.biBitCount = 32;
  const BYTE* infoBytes = reinterpret_cast<const BYTE*>(&info);
  EXPECT_EQ(infoBytes[0], 40);
  EXPECT_EQ(infoBytes[4], 0xFE) << "a negative width is stored in two's complement";
  EXPECT_EQ(infoBytes[7], 0xFF);
  EXPECT_EQ(infoBytes[14], 32) << "the bit count follows the width, height and planes";

  RGBQUAD quad{1, 2, 3, 4};
  const BYTE quadBytes[4] = {1, 2, 3, 4};
  EXPECT_EQ(std::memcmp(&quad, quadBytes, 4), 0) << "blue, green, red, reserved";
}

TEST(GdiStructTest, RasterOperationCodesAreThePlatformValues) {
  EXPECT_EQ(SRCAND, 0x8800C6u);
  EXPECT_EQ(SRCINVERT, 0x660046u);
  EXPECT_EQ(SRCCOPY, 0xCC0020u);
}

}  // namespace
