// The picture object: pixel reads, fills, pastes and blends on its memory.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/DibPixelFunctions.h"

namespace {

// Stores blue, green, red at three bytes a pixel, so it suits 24-bit pictures only, and x and y
// must lie inside the picture.
void SetPixel24(CRV_DIB& dib, int x, int y, BYTE b, BYTE g, BYTE r) {
  BYTE* p = dib.GetRow(y) + x * 3;
  p[0] = b, p[1] = g, p[2] = r;
}

TEST(CRV_DIBBaseTest, GetPixelColorOutsideOrOnNarrowPicturesIsMagenta) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(4, 3, 24, 0));
  // GetPixelColor answers a COLORREF, which has blue in bits 16 to 23 and red lowest, so blue
  // 0x11, green 0x22 and red 0x33 read back as 0x112233.
  SetPixel24(dib, 1, 2, 0x11, 0x22, 0x33);
  CRV_DIB four;
  ASSERT_TRUE(four.Create(4, 3, 4, 16));
  const struct {
    const char* what;
    const CRV_DIB* dib;
    POINT point;
    COLORREF expected;
  } cases[] = {
      {"a pixel's COLORREF", &dib, {1, 2}, 0x112233},
      {"x = width", &dib, {4, 0}, 0xFF00FF},
      {"y = -1", &dib, {0, -1}, 0xFF00FF},
      {"4-bit picture", &four, {0, 0}, 0xFF00FF},
  };
  for (const auto& c : cases) EXPECT_EQ(c.dib->GetPixelColor(c.point), c.expected) << c.what;
  EXPECT_EQ(CRV_DIB().GetPixelColor({0, 0}), 0xFF00FFu);
}

TEST(CRV_DIBBaseTest, FillWritesGreyIntoPadBytesAndColoursOnlyIntoPixels) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(5, 2, 24, 0));  // 15 pixel bytes, stride 16
  // Three equal colour bytes let the fill run over the whole stride, pad byte 15 included. This
  // fill has to come first: the red one below must find 0x80 there to show that it leaves the pad
  // alone.
  dib.Fill(0x808080);
  EXPECT_EQ(dib.GetRow(0)[15], 0x80);
  dib.Fill(0x0000FF);
  EXPECT_EQ(dib.GetRow(0)[15], 0x80) << "pad bytes stay";
  EXPECT_EQ(dib.GetPixelColor({4, 1}), 0x0000FFu);
  CRV_DIB wide;
  ASSERT_TRUE(wide.Create(37, 1, 24, 0));
  wide.Fill(0x123456);
  for (int x = 0; x < 37; ++x) ASSERT_EQ(wide.GetPixelColor({x, 0}), 0x123456u) << x;
  CRV_DIB alpha;
  ASSERT_TRUE(alpha.Create(2, 2, 32, 0));
  alpha.Fill(0x808080);
  EXPECT_EQ(alpha.GetRow(0)[0], 0) << "32-bit pictures are not filled";
}

// The expected positions follow the C++ remainder by the destination size, whose sign is that of
// the offset: 9 % 6 is 3, -7 % 6 is -1 and -100 % 6 is -4. What then lies left of or above the
// destination is cut off, so at -4 a source two pixels wide covers nothing.
TEST(CRV_DIBBaseTest, PasteIntoWrapsCoordinatesPastTheDestinationAndClipsTheRest) {
  // A 2 x 2 source into a 6 x 4 destination.
  const struct {
    const char* what;
    int x, y;
    int firstX, firstY;  // destination pixel that receives source (0, 0), if inside
    int covered;         // destination pixels changed
  } cases[] = {
      {"inside", 1, 1, 1, 1, 4},
      {"negative x is clipped", -1, 0, -1, 0, 2},
      {"negative y is clipped", 0, -1, 0, -1, 2},
      {"past the right edge", 5, 0, 5, 0, 2},
      {"x = width wraps to 0", 6, 0, 0, 0, 4},
      {"x = width + 3 wraps to 3", 9, 0, 3, 0, 4},
      {"y = height + 2 wraps to 2", 0, 6, 0, 2, 4},
      {"x = -7 keeps its sign: -1", -7, 0, -1, 0, 2},
      {"far negative", -100, -100, -4, 0, 0},
      {"huge", 0x7FFFFFF0, 0x7FFFFFF0, 4, 0, 4},
      {"most negative", INT_MIN, INT_MIN, -2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRV_DIB source, destination;
    ASSERT_TRUE(source.Create(2, 2, 24, 0));
    // White makes all source pixels differ from the black destination, so counting non-zero pixels
    // gives the covered area; the odd colour at (0, 0) then shows where the source's corner
    // landed.
    source.Fill(0xFFFFFF);
    SetPixel24(source, 0, 0, 1, 2, 3);
    ASSERT_TRUE(destination.Create(6, 4, 24, 0));
    source.PasteInto(destination, c.x, c.y);
    int changed = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) changed += destination.GetPixelColor({x, y}) != 0;
    EXPECT_EQ(changed, c.covered);
    if (c.firstX >= 0 && c.firstY >= 0 && c.covered) {
      EXPECT_EQ(destination.GetPixelColor({c.firstX, c.firstY}), 0x010203u);
    }
  }
}

TEST(CRV_DIBBaseTest, PasteIntoConvertsDepthsAndCarriesThePremultipliedFlag) {
  CRV_DIB source, destination;
  ASSERT_TRUE(source.Create(2, 1, 24, 0));
  SetPixel24(source, 1, 0, 10, 20, 30);
  ASSERT_TRUE(destination.Create(3, 1, 32, 0));
  source.PasteInto(destination, 1, 0);
  const BYTE* p = destination.GetRow(0) + 2 * 4;
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 30);
  CRV_DIB alpha;
  ASSERT_TRUE(alpha.Create(1, 1, 32, 0));
  ASSERT_TRUE(alpha.Premultiply());
  alpha.PasteInto(destination, 0, 0);
  EXPECT_TRUE(destination.IsPremultiplied());
}

TEST(CRV_DIBBaseTest, PasteKeyedIntoLeavesPixelsNearTheKey) {
  CRV_DIB source, destination;
  ASSERT_TRUE(source.Create(4, 1, 24, 0));
  SetPixel24(source, 0, 0, 255, 0, 255);  // the key itself
  SetPixel24(source, 1, 0, 250, 0, 255);  // distance 25
  SetPixel24(source, 2, 0, 200, 0, 255);  // distance 3025
  SetPixel24(source, 3, 0, 1, 1, 1);
  for (const int tolerance : {0, 26}) {
    SCOPED_TRACE(tolerance);
    ASSERT_TRUE(destination.Create(3, 1, 24, 0));
    destination.Fill(0x777777);
    // The distance is the sum of the squared channel differences, compared without a root: 250
    // against 255 gives 25, which 26 takes in and 0 does not. Starting at -1 clips source column 0
    // and puts columns 1 to 3 at 0 to 2.
    source.PasteKeyedInto(destination, -1, 0, 0xFF00FF, tolerance);
    EXPECT_EQ(destination.GetPixelColor({0, 0}), tolerance ? 0x777777u : 0xFA00FFu);
    EXPECT_EQ(destination.GetPixelColor({1, 0}), 0xC800FFu);
    EXPECT_EQ(destination.GetPixelColor({2, 0}), 0x010101u);
  }
}

// Expected is (destination * mask + source * (255 - mask)) / 255: for mask 51 that is (200 * 51 +
// 100 * 204) / 255 = 120. Dividing by 256 would give 119, and a full mask would turn 255 into 254.
TEST(CRV_DIBBaseTest, BlendWithMaskDividesBy255) {
  const struct {
    BYTE mask, destination, source, expected;
  } cases[] = {
      {255, 255, 0, 255},  // a full mask keeps the destination exactly
      {0, 0, 255, 255},    // an empty mask takes the source exactly
      {128, 0, 255, 127},
      {51, 200, 100, 120},
  };
  for (const auto& c : cases) {
    CRV_DIB source, destination, mask;
    ASSERT_TRUE(source.Create(2, 2, 24, 0));
    ASSERT_TRUE(destination.Create(2, 2, 24, 0));
    ASSERT_TRUE(mask.Create(2, 2, 8, 256));
    std::memset(source.GetBits(), c.source, source.GetStride() * 2);
    std::memset(destination.GetBits(), c.destination, destination.GetStride() * 2);
    std::memset(mask.GetBits(), c.mask, mask.GetStride() * 2);
    source.BlendWithMaskInto(destination, 0, 0, mask);
    // Byte 5 of row 1 is the red of the last pixel. Reaching it takes rows of 8 bytes in the
    // pictures but 4 in the mask, so the two strides must be followed separately.
    EXPECT_EQ(destination.GetRow(1)[5], c.expected) << int(c.mask);
  }
}

TEST(CRV_DIBBaseTest, PremultiplyOnceAndFailedLoadKeepsThePicture) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(1, 1, 32, 0));
  BYTE* p = dib.GetBits();
  p[0] = 200, p[1] = 100, p[2] = 255, p[3] = 128;
  ASSERT_TRUE(dib.Premultiply());
  EXPECT_EQ(p[0], 200 * 128 / 255);
  EXPECT_EQ(p[2], 128);
  // A second pass would take red from 128 to 128 * 128 / 255 = 64.
  EXPECT_FALSE(dib.Premultiply()) << "never premultiplied twice";
  EXPECT_EQ(p[2], 128);
  dib.SetName("kept");
  // The failing calls that follow must not touch the picture: the buffer address, flag and name
  // are compared afterwards, so releasing the old memory before the new is certain would show.
  EXPECT_FALSE(dib.LoadBMP("/nonexistent/file.bmp"));
  EXPECT_FALSE(dib.Create(0, 5, 24, 0));
  EXPECT_EQ(dib.GetBits(), p);
  EXPECT_TRUE(dib.IsPremultiplied());
  EXPECT_EQ(dib.GetName(), "kept");
  EXPECT_FALSE(dib.AttachBits(nullptr, p));
  EXPECT_EQ(dib.GetBits(), p);
  CRV_DIB narrow;
  ASSERT_TRUE(narrow.Create(1, 1, 24, 0));
  EXPECT_FALSE(narrow.Premultiply()) << "24-bit pictures have no alpha";
}

TEST(CRV_DIBBaseTest, ColourKeyAndTintFunctionsWorkOn32BitOnly) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(2, 1, 32, 0));
  BYTE* p = dib.GetBits();
  p[0] = 255, p[1] = 0, p[2] = 255;  // magenta
  p[4] = 30, p[5] = 60, p[6] = 90;
  ASSERT_TRUE(SetAlphaByColorKey(dib.GetHeader(), p, 0, 0xFF00FF, 255));
  EXPECT_EQ(p[3], 0);
  EXPECT_EQ(p[7], 255);
  // Brightness goes into alpha, here (30 + 60 + 90) / 3 = 60, and the tint replaces the colour
  // bytes unscaled, blue 3 first and red 1 last.
  ASSERT_TRUE(TintByBrightness(dib.GetHeader(), p, RGB(1, 2, 3)));
  EXPECT_EQ(p[7], 60);
  EXPECT_EQ(p[4], 3);
  EXPECT_EQ(p[6], 1);
  CRV_DIB rgb;
  ASSERT_TRUE(rgb.Create(2, 1, 24, 0));
  EXPECT_FALSE(PremultiplyPixels(rgb.GetHeader(), rgb.GetBits()));
  EXPECT_EQ(GetRowPointer(dib.GetHeader(), dib.GetBits(), 1, 1), nullptr);
}

TEST(CRV_DIBBaseTest, RotateAboutTheCentreByHalfATurnMirrorsBothWays) {
  CRV_DIB source, target;
  ASSERT_TRUE(source.Create(5, 5, 24, 0));
  SetPixel24(source, 0, 0, 9, 9, 9);
  ASSERT_TRUE(target.Create(5, 5, 24, 0));
  // Half a turn about (2, 2) sends (x, y) to (4 - x, 4 - y), so (0, 0) ends at (4, 4) whichever
  // way the angle turns.
  ASSERT_TRUE(target.RotateFrom(source, 2.0f, 2.0f, 3.14159265f));
  EXPECT_EQ(target.GetPixelColor({4, 4}), 0x090909u);
  CRV_DIB tiny;
  ASSERT_TRUE(tiny.Create(1, 5, 24, 0));
  EXPECT_FALSE(target.RotateFrom(tiny, 0, 0, 1.0f)) << "a picture narrower than 2 cannot be described";
}

}  // namespace
