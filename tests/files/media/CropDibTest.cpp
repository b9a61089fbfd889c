#include "files/media/CropDib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A bottom-up picture whose every pixel byte tells its row and column:
// byte = row * 16 + column (rows counted from the top).
struct Picture {
  BITMAPINFOHEADER header{};
  std::vector<BYTE> bits;
  Picture(int width, int height, int bitCount) {
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    const int bytes = bitCount / 8;
    const int row = (width * bytes + 3) & ~3;
    bits.assign(static_cast<size_t>(row) * height, 0xEE);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        std::memset(&bits[static_cast<size_t>(height - 1 - y) * row + x * bytes], y * 16 + x, bytes);
  }
};

BITMAPINFOHEADER HeaderOf(const BYTE* dib) {
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib, sizeof h);
  return h;
}

// The pixel at (x, y) from the top of a cropped DIB, first byte.
BYTE PixelAt(const BYTE* dib, int x, int y) {
  const BITMAPINFOHEADER h = HeaderOf(dib);
  const int bytes = h.biBitCount / 8;
  const int row = (h.biWidth * bytes + 3) & ~3;
  return dib[40 + static_cast<size_t>(h.biHeight - 1 - y) * row + x * bytes];
}

TEST(CropDib, CutsTheRectangleWithBothCornersIncluded) {
  const struct {
    int bitCount, x0, y0, x1, y1;
    int width, height;
    const char* what;
  } cases[] = {
      {24, 0, 0, 0, 0, 5, 3, "all four 0: the whole picture"},
      {24, 1, 1, 3, 2, 3, 2, "inner rectangle"},
      {24, 4, 2, 4, 2, 1, 1, "one pixel in the bottom-right corner"},
      {32, 1, 0, 2, 2, 2, 3, "32 bits per pixel"},
      {8, 2, 1, 4, 1, 3, 1, "8 bits per pixel"},
  };
  for (const auto& c : cases) {
    Picture picture(5, 3, c.bitCount);
    auto dib = CropDib(&picture.header, picture.bits.data(), c.x0, c.y0, c.x1, c.y1);
    ASSERT_TRUE(dib) << c.what;
    const BITMAPINFOHEADER h = HeaderOf(dib.get());
    EXPECT_EQ(h.biWidth, c.width) << c.what;
    EXPECT_EQ(h.biHeight, c.height) << c.what;
    EXPECT_EQ(h.biBitCount, c.bitCount) << c.what;
    EXPECT_EQ(h.biSizeImage, static_cast<DWORD>(((c.width * c.bitCount / 8 + 3) & ~3) * c.height)) << c.what;
    const int left = c.x0, top = (c.x0 | c.y0 | c.x1 | c.y1) ? c.y0 : 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(PixelAt(dib.get(), x, y), (top + y) * 16 + left + x) << c.what << " at " << x << "," << y;
  }
}

TEST(CropDib, RefusesWhatItCannotCut) {
  Picture picture(4, 4, 24);
  const BYTE* bits = picture.bits.data();
  EXPECT_FALSE(CropDib(nullptr, bits, 0, 0, 0, 0));
  EXPECT_FALSE(CropDib(&picture.header, nullptr, 0, 0, 0, 0));
  EXPECT_FALSE(CropDib(&picture.header, bits, 0, 0, 4, 3)) << "right edge outside";
  EXPECT_FALSE(CropDib(&picture.header, bits, 0, 1, 3, 4)) << "bottom edge outside";
  EXPECT_FALSE(CropDib(&picture.header, bits, -1, 0, 2, 2)) << "negative left";
  EXPECT_FALSE(CropDib(&picture.header, bits, 3, 0, 1, 2)) << "right of the left edge";
  BITMAPINFOHEADER topDown = picture.header;
  topDown.biHeight = -4;
  EXPECT_FALSE(CropDib(&topDown, bits, 0, 0, 0, 0));
  BITMAPINFOHEADER fourBit = picture.header;
  fourBit.biBitCount = 4;
  EXPECT_FALSE(CropDib(&fourBit, bits, 0, 0, 0, 0));
}

TEST(CropDib, BottomAboveTopGivesNoRows) {
  Picture picture(4, 4, 24);
  auto dib = CropDib(&picture.header, picture.bits.data(), 0, 3, 2, 1);
  ASSERT_TRUE(dib);
  EXPECT_EQ(HeaderOf(dib.get()).biWidth, 3);
  EXPECT_EQ(HeaderOf(dib.get()).biHeight, 0);
  EXPECT_EQ(HeaderOf(dib.get()).biSizeImage, 0u);
}

}  // namespace
