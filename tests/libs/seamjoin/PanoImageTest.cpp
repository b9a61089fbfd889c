/*
 * Pins down how PanoImage averages blocks of pixels, since scaling and extraction are judged by
 * the same kind of means. SetGrey fills images of either pixel size, and PixelAt reads a result as
 * one number, in which 0xFFFFFFFF stands for an empty pixel. Images with 8 bytes per pixel are
 * made by converting the 4-byte ones, so both forms are held to the same expected values.
 */
#include "libs/seamjoin/PanoImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace seamjoin {
namespace {

// For images with 4 bytes per pixel. On a little-endian machine blue is the lowest byte and the
// empty mark the highest.
uint32_t PixelAt(const BaseImage& image, int x, int y) {
  uint32_t v = 0;
  std::memcpy(&v, image.GetRow(y) + x * 4, 4);
  return v;
}

// Writes the high byte of each channel: at 4 bytes per pixel the index is c, at 8 it is c * 2 + 1,
// and the low bytes stay as they were.
void SetGrey(PanoImage& image, int x, int y, uint8_t value) {
  uint8_t* p = image.GetRow(y) + x * image.bytesPerPixel();
  for (int c = 0; c < 3; ++c) p[c * (image.bytesPerPixel() / 4) + image.bytesPerPixel() / 4 - 1] = value;
}

TEST(PanoImage, BlockMeansSkipEmptyPixelsAndTheLastRowAndColumn) {
  PanoImage image(6, 6, 4);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) SetGrey(image, x, y, static_cast<uint8_t>(10 * x));
  image.GetRow(0)[1 * 4 + 3] = 255;  // empty pixel of value 10
  struct Case {
    const char* what;
    int x, y, size, brightness;
    uint32_t mean;
  } cases[] = {
      {"2x2 block with one empty pixel", 0, 0, 2, 0, 0x00030303},  // (0 + 0 + 10) / 3
      {"size 2 at width - 2: only that column", 4, 0, 2, 0, 0x00282828},
      {"brightness offset clamps", 4, 0, 2, 240, 0x00FFFFFF},
      {"block beyond the last row is empty", 0, 5, 2, 0, 0xFFFFFFFF},
      {"block starting left of the image", -1, 0, 2, 0, 0x00000000},
  };
  for (const Case& c : cases) EXPECT_EQ(image.BlockMean(c.x, c.y, c.size, c.brightness), c.mean) << c.what;

  const PanoImage wide(image, 8);
  // The same 40 in both forms: BlockMeanHigh returns the high bytes, BlockMean16 the full 16 bits
  // per channel, 0x2800.
  EXPECT_EQ(wide.BlockMeanHigh(4, 0, 2, 0), 0x00282828u);
  EXPECT_EQ(wide.BlockMean16(4, 0, 2), (uint64_t{0x2800} << 32) | (uint64_t{0x2800} << 16) | 0x2800);
}

TEST(PanoImage, DownscaleAveragesBlocks) {
  PanoImage image(100, 3, 4);
  const PanoImage wide(image, 8);
  for (const PanoImage* source : {static_cast<const PanoImage*>(&image), &wide}) {
    for (bool fourBytes : {false, true}) {
      const auto small = source->Downscale(4, fourBytes);
      EXPECT_EQ(small->width(), 25);
      // 3 rows do not fill a block of 4, yet the result keeps one row instead of none.
      EXPECT_EQ(small->height(), 1);
      // The wide source stays at 8 bytes only when 4 bytes are not asked for.
      EXPECT_EQ(small->bytesPerPixel(), fourBytes || source->bytesPerPixel() == 4 ? 4 : 8);
    }
  }
  PanoImage ramp(8, 8, 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetGrey(ramp, x, y, static_cast<uint8_t>(x < 4 ? 20 : 60));
  const auto half = ramp.Downscale(4, true);
  EXPECT_EQ(PixelAt(*half, 0, 0), 0x00141414u);
  EXPECT_EQ(PixelAt(*half, 1, 0), 0x003C3C3Cu);
}

TEST(PanoImage, ExtractionLeftOfTheImageKeepsLeadingColumnsEmpty) {
  PanoImage image(20, 20, 4);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) SetGrey(image, x, y, static_cast<uint8_t>(x));
  // The width is (11 + 5) / 4 = 4 columns, whose blocks start at x = -5, -1, 3 and 7.
  const auto part = image.ExtractScaled(-5, 0, 11, 8, 4, 0);
  ASSERT_EQ(part->width(), 4);
  ASSERT_EQ(part->height(), 2);
  EXPECT_EQ(PixelAt(*part, 0, 0), 0xFFFFFFFFu);
  // The block from x = -1 reaches into the image but stays empty all the same: a column needs its
  // block to start inside.
  EXPECT_EQ(PixelAt(*part, 1, 1), 0xFFFFFFFFu);
  // The sum of 18 gives 4, since the division drops the remainder; the next column is 34 / 4 = 8.
  EXPECT_EQ(PixelAt(*part, 2, 0), 0x00040404u) << "block from x = 3: (3 + 4 + 5 + 6) / 4";
  EXPECT_EQ(PixelAt(*part, 3, 0), 0x00080808u);
}

TEST(PanoImage, CopiesKeepTheStitchingData) {
  PanoImage image(3, 2, 4);
  image.overlapWidth = 300;
  image.verticalOffset = -4;
  image.positionX = 12;
  image.positionY = 7;
  image.ownToneTable[9] = 90;
  image.finalToneTable[8] = 80;
  image.hasOwnTable = true;
  image.outline[2] = {2.5, 1.5};
  // Both ways to copy are covered: the plain copy and the conversion to 8 bytes per pixel.
  for (const PanoImage& copy : {PanoImage(image), PanoImage(image, 8)}) {
    EXPECT_EQ(copy.overlapWidth, 300);
    EXPECT_EQ(copy.verticalOffset, -4);
    EXPECT_EQ(copy.positionX, 12);
    EXPECT_EQ(copy.positionY, 7);
    EXPECT_EQ(copy.ownToneTable[9], 90);
    EXPECT_EQ(copy.finalToneTable[8], 80);
    EXPECT_TRUE(copy.hasOwnTable);
    EXPECT_DOUBLE_EQ(copy.outline[2].x, 2.5);
  }
  EXPECT_DOUBLE_EQ(PanoImage(1, 1, 4).projection[4], 45.0);
}

}  // namespace
}  // namespace seamjoin
