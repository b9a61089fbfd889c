// Text drawn into a DIB's pixels: only inside the given rectangle, in the
// text colour, over the picture as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/dib/DrawTextIntoDib.h"

namespace {

TEST(DrawTextIntoDibTest, DrawsInsideTheRectangleOnly) {
  const int width = 64, height = 32, stride = (width * 3 + 3) & ~3;
  // A dark grey in all channels, so any change by the text shows and no untouched pixel counts as
  // red.
  std::vector<BYTE> bits(static_cast<size_t>(stride) * height, 0x20);
  DrawTextIntoDibRequest request;
  request.text = "WM";
  request.bits = bits.data();
  request.width = width;
  request.height = height;
  std::strcpy(request.font.lfFaceName, "DejaVu Sans");
  // A negative height asks for the character height in pixels, without the font's internal
  // leading.
  request.font.lfHeight = -24;
  request.font.lfWeight = 700;
  request.colour = RGB(255, 0, 0);
  const RECT left{0, 0, 32, 32};
  // The request stores a pointer, so the rectangle must outlive the call.
  request.rect = &left;
  ASSERT_EQ(DrawTextIntoDib(request), 1);
  int red = 0, touchedRight = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const BYTE* p = bits.data() + y * stride + x * 3;
      // Red is the third byte of a pixel. The thresholds leave out faint, blended glyph edges,
      // while the count on the right takes in even the slightest change.
      if (x < 32 && p[2] > 0x80 && p[1] < 0x40) ++red;
      if (x >= 32 && (p[0] != 0x20 || p[1] != 0x20 || p[2] != 0x20)) ++touchedRight;
    }
  EXPECT_GT(red, 20);
  EXPECT_EQ(touchedRight, 0);
  request.bits = nullptr;
  EXPECT_EQ(DrawTextIntoDib(request), 0);
}

}  // namespace
