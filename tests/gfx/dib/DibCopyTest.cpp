// Cut-outs, tiled and stretched copies, nine-slice resizing and depth
// conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/DibRowConverters.h"
#include "platform/gdi/DibFormat.h"

namespace {

// Every pixel a colour of its own: (x, y) in the red and green bytes.
void Coordinates(CRV_DIB& dib) {
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetWidth(); ++x) {
      // Stepping by the depth in bytes serves 24- and 32-bit pictures alike. The constant 7 keeps
      // pixel (0, 0) apart from the black of memory nothing was copied to.
      BYTE* p = dib.GetRow(y) + x * (dib.GetBitCount() / 8);
      p[0] = 7, p[1] = static_cast<BYTE>(y), p[2] = static_cast<BYTE>(x);
    }
}

// The COLORREF that GetPixelColor gives for a pixel written by Coordinates: blue 7 on top, then y,
// then x, so At(4, 9) is 0x070904.
COLORREF At(int x, int y) { return 0x070000u | (y << 8) | x; }

TEST(DibCopyTest, CutOutReproducesPadBytesAndNameAndRefusesBadRectangles) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(5, 4, 24, 0));
  // Five pixels take 15 of the 16 stride bytes; setting the whole stride puts a known value into
  // the pad byte, which the memcmp below includes.
  std::memset(source.GetBits(), 0x5A, source.GetStride() * 4);
  source.SetName("skin.bmp");
  CRV_DIB copy;
  ASSERT_TRUE(copy.CopyFrom(source, RECT{0, 0, 5, 4}));
  EXPECT_EQ(0, std::memcmp(copy.GetBits(), source.GetBits(), source.GetStride() * 4));
  EXPECT_EQ(copy.GetName(), "skin.bmp");
  // Right and bottom are exclusive, so 6 is one past a width of 5. The others are empty (2 to 2),
  // start left of the picture, or have the bottom above the top.
  const RECT bad[] = {{0, 0, 6, 4}, {2, 0, 2, 4}, {-1, 0, 3, 3}, {0, 3, 5, 2}};
  for (const RECT& r : bad) EXPECT_FALSE(copy.CopyFrom(source, r)) << r.left << "," << r.right;
  EXPECT_EQ(copy.GetWidth(), 5) << "a failed copy keeps the picture";
}

// Little-endian, as the fields of a bitmap header are stored. The vector does not grow, so offset
// + 4 must not exceed its size.
void PutDword(std::vector<BYTE>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<BYTE>(value >> (8 * i));
}

// A 2x1 picture of two pixels, red and blue, as ReadRow returns them.
uint32_t CopiedPixel(std::vector<BYTE>& header, std::vector<BYTE>& bits, int x) {
  CRV_DIB copy;
  EXPECT_TRUE(copy.CopyFromBits(reinterpret_cast<BITMAPINFO*>(header.data()), bits.data()));
  lumira::gdi::DibFormat format;
  EXPECT_TRUE(format.Parse(copy.GetHeader(), DIB_RGB_COLORS));
  uint32_t row[2] = {};
  // ReadRow goes by the copy's own header, so lost masks or a misplaced colour table show up as
  // wrong colours. The array has room for two pixels, the width the caller's header must have.
  format.ReadRow(format.Row(copy.GetBits(), 0), row);
  return row[x] & 0xFFFFFF;
}

TEST(DibCopyTest, CutOutsKeepBitFieldMasksAndFindForeignColourTables) {
  struct Case {
    DWORD headerSize;
    WORD bitCount;
    DWORD compression;
    const char* what;
  };
  const Case cases[] = {
      {40, 32, BI_RGB, "plain 32-bit"},
      {40, 32, BI_BITFIELDS, "32-bit with red in the low byte, masks after the header"},
      {108, 32, BI_BITFIELDS, "32-bit with red in the low byte, masks inside a larger header"},
      {40, 8, BI_RGB, "8-bit with its table after a 40-byte header"},
      {124, 8, BI_RGB, "8-bit with its table after a 124-byte header"},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> header(c.headerSize + 256 * 4, 0);
    PutDword(header, 0, c.headerSize);
    PutDword(header, 4, 2);
    PutDword(header, 8, 1);
    header[12] = 1;
    header[14] = static_cast<BYTE>(c.bitCount);
    PutDword(header, 16, c.compression);
    std::vector<BYTE> bits(8, 0);
    if (c.bitCount == 8) {
      PutDword(header, 32, 2);  // colours used
      // The table begins where headerSize says, not at a fixed 40: with the 124-byte header, a
      // copy that looked at 40 would find zeros and turn both pixels black.
      PutDword(header, c.headerSize, 0xFF0000);
      PutDword(header, c.headerSize + 4, 0x0000FF);
      bits[0] = 0, bits[1] = 1;
    } else if (c.compression == BI_BITFIELDS) {
      // Offset 40 serves both mask cases: the masks follow a 40-byte header there, and the
      // 108-byte header has its mask fields at the same place. Red sits in the low byte, so a copy
      // without the masks would swap red and blue.
      PutDword(header, 40, 0x0000FF);
      PutDword(header, 44, 0x00FF00);
      PutDword(header, 48, 0xFF0000);
      PutDword(bits, 0, 0x0000FF);
      PutDword(bits, 4, 0xFF0000);
    } else {
      PutDword(bits, 0, 0xFF0000);
      PutDword(bits, 4, 0x0000FF);
    }
    EXPECT_EQ(CopiedPixel(header, bits, 0), 0xFF0000u) << c.what;
    EXPECT_EQ(CopiedPixel(header, bits, 1), 0x0000FFu) << c.what;
  }
}

TEST(DibCopyTest, TiledAndPlainScaledCopies) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(10, 10, 24, 0));
  Coordinates(source);
  const RECT all{0, 0, 10, 10};
  CRV_DIB across;
  // Mode 2 repeats the part across and 4 repeats it down; x = 24 therefore shows source column 4.
  ASSERT_TRUE(across.CopyScaled(source, &all, 25, 10, 2, 1));
  for (int x : {0, 9, 10, 19, 20, 24}) EXPECT_EQ(across.GetPixelColor({x, 3}), At(x % 10, 3)) << x;
  CRV_DIB both;
  ASSERT_TRUE(both.CopyScaled(source, &all, 25, 20, 2 | 4, 1));
  EXPECT_EQ(both.GetPixelColor({24, 19}), At(4, 9));
  CRV_DIB plain;
  // Mode 0 copies the part once at its own size into the corner. The placement holds the source
  // rectangle, hence right is 10 and not 25.
  ASSERT_TRUE(plain.CopyScaled(source, &all, 25, 20, 0, 1));
  EXPECT_EQ(plain.GetPixelColor({9, 9}), At(9, 9));
  EXPECT_EQ(plain.GetPixelColor({5, 15}), 0u) << "the lower rows stay black";
  EXPECT_EQ(plain.GetPixelColor({15, 5}), 0u);
  EXPECT_EQ(plain.GetPlacement().right, 10);
}

TEST(DibCopyTest, StretchedCopyOfAUniformPictureStaysUniform) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(7, 5, 24, 0));
  source.Fill(0x204060);
  for (int interpolation : {0, 1, 2, 3}) {
    CRV_DIB scaled;
    // The width grows from 7 to 23 while the height shrinks from 5 to 3. Weights that do not add
    // up to one would change the even colour, most easily at the last pixel (22, 2).
    ASSERT_TRUE(scaled.CopyScaled(source, nullptr, 23, 3, 1, interpolation));
    EXPECT_EQ(scaled.GetPixelColor({11, 1}), 0x204060u) << interpolation;
    EXPECT_EQ(scaled.GetPixelColor({22, 2}), 0x204060u) << interpolation;
  }
}

TEST(DibCopyTest, StretchingAPartEqualsStretchingItsCutOut) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(40, 30, 24, 0));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      BYTE* p = source.GetRow(y) + x * 3;
      // Neighbouring pixels differ strongly, so a filter that reads beyond the part's edge, where
      // the cut-out has no pixels, would change the result.
      p[0] = static_cast<BYTE>(x * 37 + y * 11), p[1] = static_cast<BYTE>(x * y), p[2] = static_cast<BYTE>(x ^ y);
    }
  const RECT part{3, 5, 29, 22};
  CRV_DIB cutOut;
  ASSERT_TRUE(cutOut.CopyFrom(source, part));
  for (int interpolation : {0, 1, 2, 3})
    for (const auto& [w, h] : {std::pair{9, 7}, std::pair{61, 40}}) {
      CRV_DIB direct, viaCutOut;
      ASSERT_TRUE(direct.CopyScaled(source, &part, w, h, 1, interpolation));
      ASSERT_TRUE(viaCutOut.CopyScaled(cutOut, nullptr, w, h, 1, interpolation));
      EXPECT_EQ(0, std::memcmp(direct.GetBits(), viaCutOut.GetBits(), static_cast<size_t>(direct.GetStride()) * h))
          << interpolation << ": " << w << "x" << h;
      EXPECT_EQ(direct.GetPlacement().left, 3);
    }
  // A part too narrow to scale leaves the copy black, as its cut-out would.
  const RECT thin{4, 4, 5, 20};
  CRV_DIB narrow;
  // The call still succeeds although the part is one pixel wide; only the black result tells.
  ASSERT_TRUE(narrow.CopyScaled(source, &thin, 8, 8, 1, 1));
  EXPECT_EQ(narrow.GetPixelColor({3, 3}), 0u);
}

TEST(DibCopyTest, NineSliceKeepsCornersExact) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(30, 30, 24, 0));
  Coordinates(source);
  const RECT all{0, 0, 30, 30}, borders{10, 10, 10, 10};
  CRV_DIB result;
  // Corners keep their size at the outer edges: target columns 90 to 99 come from source columns
  // 20 to 29, and rows 40 to 49 from rows 20 to 29. What lies between them is stretched.
  ASSERT_TRUE(result.CopyNineSlice(source, &all, 100, 50, 1, nullptr, &borders, 1));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      ASSERT_EQ(result.GetPixelColor({x, y}), At(x, y));
      ASSERT_EQ(result.GetPixelColor({90 + x, y}), At(20 + x, y));
      ASSERT_EQ(result.GetPixelColor({x, 40 + y}), At(x, 20 + y));
      ASSERT_EQ(result.GetPixelColor({90 + x, 40 + y}), At(20 + x, 20 + y));
    }
  // Tiled edges repeat their strip every 10 pixels.
  const RECT tile{6, 6, 6, 6};
  ASSERT_TRUE(result.CopyNineSlice(source, &all, 100, 50, 2 | 4, &tile, &borders, 1));
  // 35 lies 25 past the left border, and 25 % 10 + 10 is source column 15. The period is the 10
  // pixels between the borders, not the 18 that the 6s in tile would leave.
  EXPECT_EQ(result.GetPixelColor({35, 3}), At(15, 3));
  EXPECT_EQ(result.GetPixelColor({3, 27}), At(3, 17));
}

TEST(DibCopyTest, DepthConversionRowConverters) {
  CRV_DIB four;
  ASSERT_TRUE(four.Create(2, 1, 4, 16));
  four.GetHeader()->bmiColors[1] = RGBQUAD{10, 11, 12, 0};
  four.GetHeader()->bmiColors[2] = RGBQUAD{20, 21, 22, 0};
  four.GetBits()[0] = 0x12;
  ASSERT_TRUE(four.ConvertBitDepth(24));
  EXPECT_EQ(four.GetPixelColor({0, 0}), 0x0A0B0Cu);
  EXPECT_EQ(four.GetPixelColor({1, 0}), 0x141516u);

  CRV_DIB sixteen;
  ASSERT_TRUE(sixteen.Create(1, 1, 16, 0));
  // 0x7FFF is white at five bits a channel; the converter shifts 31 up to 0xF8 and does not
  // stretch it to 0xFF.
  sixteen.GetBits()[0] = 0xFF, sixteen.GetBits()[1] = 0x7F;
  ASSERT_TRUE(sixteen.ConvertBitDepth(24));
  EXPECT_EQ(sixteen.GetPixelColor({0, 0}), 0xF8F8F8u);

  CRV_DIB mono;
  ASSERT_TRUE(mono.Create(3, 1, 1, 2));
  mono.GetBits()[0] = 0xA0;
  ASSERT_TRUE(mono.ConvertBitDepth(8));
  EXPECT_EQ(mono.GetBitCount(), 8);
  EXPECT_EQ(mono.GetRow(0)[0], 255);
  EXPECT_EQ(mono.GetRow(0)[1], 0);
  EXPECT_EQ(mono.GetRow(0)[2], 255);

  CRV_DIB rgb;
  ASSERT_TRUE(rgb.Create(2, 2, 24, 0));
  EXPECT_FALSE(rgb.ConvertBitDepth(24));
  EXPECT_FALSE(rgb.ConvertBitDepth(16));
  CRV_DIB borrowed;
  ASSERT_TRUE(borrowed.AttachBits(four.GetHeader(), four.GetBits()));
  EXPECT_FALSE(borrowed.ConvertBitDepth(8));
}

TEST(DibCopyTest, PackedBlockConversion) {
  // 8-bit block: header, 256 colours, 4 × 1 pixels; 24-bit block: header, pixels.
  std::vector<uint8_t> source(40 + 1024 + 4), destination(40 + 12);
  auto* s = reinterpret_cast<BITMAPINFOHEADER*>(source.data());
  auto* d = reinterpret_cast<BITMAPINFOHEADER*>(destination.data());
  *s = BITMAPINFOHEADER{40, 4, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  *d = BITMAPINFOHEADER{40, 4, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  source[40 + 4 * 3] = 33, source[40 + 4 * 3 + 2] = 99;  // colour 3
  // The third pixel uses colour 3. In the target it starts 2 * 3 = 6 bytes past the header, so
  // blue is at 6 and red at 8.
  source[40 + 1024 + 2] = 3;
  ASSERT_TRUE(ConvertPacked8To24(d, s));
  EXPECT_EQ(destination[40 + 6], 33);
  EXPECT_EQ(destination[40 + 8], 99);
  // Differing widths must be refused before anything is written: a row of 5 needs 16 bytes and the
  // block holds 12.
  d->biWidth = 5;
  EXPECT_FALSE(ConvertPacked8To24(d, s));
}

TEST(DibCopyTest, ForeignBitsAreCopiedDeepAndTheOldPictureSurvivesMissingOnes) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(5, 3, 24, 0));
  Coordinates(source);
  CRV_DIB copy;
  copy.SetName("old");
  EXPECT_FALSE(copy.CopyFromBits(source.GetHeader(), nullptr));
  EXPECT_EQ(copy.GetName(), "old");
  ASSERT_TRUE(copy.CopyFromBits(source.GetHeader(), source.GetBits()));
  EXPECT_TRUE(copy.IsOwned());
  EXPECT_NE(copy.GetBits(), source.GetBits());
  EXPECT_EQ(copy.GetName(), "");
  const RECT placement = copy.GetPlacement();
  EXPECT_EQ(placement.right, 5);
  EXPECT_EQ(placement.bottom, 3);
  EXPECT_EQ(std::memcmp(copy.GetBits(), source.GetBits(), source.GetStride() * 3), 0);
  source.Fill(RGB(1, 2, 3));
  EXPECT_EQ(copy.GetPixelColor({4, 2}), At(4, 2)) << "the copy does not share the source's memory";
}

TEST(DibCopyTest, ClampRectKeepsCoordinatesInsideThePicture) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(10, 6, 24, 0));
  struct Case {
    RECT in, out;
  } const cases[] = {
      {{-3, -2, 12, 9}, {0, 0, 10, 6}},
      {{4, 1, 7, 5}, {4, 1, 7, 5}},
      {{11, 7, -1, -5}, {10, 6, 0, 0}},
  };
  for (const Case& c : cases) {
    RECT r = c.in;
    // The four coordinates are limited one by one to 0..10 and 0..6; a rectangle with its sides
    // swapped stays swapped.
    dib.ClampRect(r);
    EXPECT_TRUE(r.left == c.out.left && r.top == c.out.top && r.right == c.out.right && r.bottom == c.out.bottom)
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(DibCopyTest, SourcePartsArrivePastedAtTheirTargetPiece) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(10, 10, 24, 0));
  Coordinates(source);
  CRV_DIB target;
  ASSERT_TRUE(target.Create(20, 10, 24, 0));
  // The 2 x 2 part repeats twice in both directions: target (8, 4) shows source (2 + 3 % 2, 3 + 3
  // % 2) = (3, 4).
  target.DrawSourcePartInto(source, RECT{2, 3, 4, 5}, RECT{5, 1, 9, 5}, 2 | 4, 1);
  for (int y = 1; y < 5; ++y)
    for (int x = 5; x < 9; ++x) EXPECT_EQ(target.GetPixelColor({x, y}), At(2 + (x - 5) % 2, 3 + (y - 1) % 2)) << x << "," << y;
  for (POINT outside : {POINT{4, 1}, POINT{9, 1}, POINT{5, 0}, POINT{5, 5}})
    EXPECT_EQ(target.GetPixelColor(outside), 0u) << outside.x << "," << outside.y;
}

TEST(DibCopyTest, NearestNeighbourResizeRepeatsEachPixel) {
  CRV_DIB source;
  ASSERT_TRUE(source.Create(3, 2, 24, 0));
  Coordinates(source);
  CRV_DIB twice;
  ASSERT_TRUE(twice.Create(6, 4, 24, 0));
  source.ResizeInto(twice, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(twice.GetPixelColor({x, y}), At(x / 2, y / 2)) << x << "," << y;
  CRV_DIB grey;
  ASSERT_TRUE(grey.Create(6, 4, 8, 0));
  source.ResizeInto(grey, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(grey.GetRow(y)[x], 0) << "differing channel counts are not resized";
}

}  // namespace
