/*
 * Pixel memory is checked for its layout, its refusals, and its conversion and copying. RowBuffer
 * keeps an image in one block or in chunks of whole rows, depending on its size; BaseImage offers
 * rows of 4 or 8 bytes per pixel, the last channel being the empty marker. Rows are reached
 * through Row or GetRow, because neighbouring rows may lie in different chunks.
 */
#include "libs/seamjoin/BaseImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace seamjoin {
namespace {

TEST(RowBuffer, LargeImagesAreSplitIntoChunksOfSixteenMebibytes) {
  // 16777216 / 24000 gives 699 whole rows, so 2000 rows need 3 chunks. 1001 * 4 = 4004 is padded
  // to 4008. An 80-byte row above the 64-byte limit still gets a chunk of its own.
  struct Case {
    const char* what;
    uint32_t width, height, bytesPerPixel, blockLimit;
    bool segmented;
    size_t stride, rowsPerChunk, chunkCount;
  } cases[] = {
      {"one block, rows unpadded", 1000, 1000, 4, RowBuffer::kBlockLimit, false, 4000, 0, 0},
      {"8-byte pixels, last chunk part used", 3000, 2000, 8, RowBuffer::kBlockLimit, true, 24000, 699, 3},
      {"segmented rows padded to 8 bytes", 1001, 5000, 4, RowBuffer::kBlockLimit, true, 4008, 4185, 2},
      {"a row wider than a block", 10, 3, 8, 64, true, 80, 1, 3},
  };
  for (const Case& c : cases) {
    RowBuffer rows(c.blockLimit);
    rows.Allocate(c.width, c.height, c.bytesPerPixel);
    EXPECT_EQ(rows.segmented(), c.segmented) << c.what;
    EXPECT_EQ(rows.stride(), c.stride) << c.what;
    if (c.segmented) {
      EXPECT_EQ(rows.rowsPerChunk(), c.rowsPerChunk) << c.what;
      EXPECT_EQ(rows.chunkCount(), c.chunkCount) << c.what;
    }
    // Every row is zero-filled, writable to its end and apart from the next.
    for (uint32_t y = 0; y < c.height; ++y) {
      uint8_t* row = rows.Row(y);
      ASSERT_EQ(row[0], 0) << c.what;
      ASSERT_EQ(row[c.width * c.bytesPerPixel - 1], 0) << c.what;
      row[0] = 1;
      row[c.width * c.bytesPerPixel - 1] = 2;
    }
    for (uint32_t y = 0; y < c.height; ++y) ASSERT_EQ(rows.Row(y)[0], 1) << c.what << " row " << y;
  }
}

TEST(BaseImage, ImpossibleSizesReportOutOfMemory) {
  // The largest width asks for about 64 GiB, a size that 32-bit arithmetic would wrap.
  for (int width : {0, -5, 0x7FFFFFFF}) {
    try {
      BaseImage image(width, 4, 8);
      ADD_FAILURE() << "no failure for width " << width;
    } catch (const std::bad_alloc& error) {
      EXPECT_STREQ(error.what(), "Out of memory!");
    }
  }
}

TEST(BaseImage, PixelWidthConversionKeepsTheEmptyMarker) {
  BaseImage narrow(2, 1, 4);
  const uint8_t pixels[8] = {1, 2, 255, 255, 0x12, 0x80, 0, 7};
  std::memcpy(narrow.GetRow(0), pixels, 8);
  BaseImage wide(narrow, 8);
  // A colour of 255 becomes 65280, its low byte zero, but a marker of 255 becomes the full 65535.
  const uint16_t expected[8] = {256, 512, 65280, 65535, 0x1200, 0x8000, 0, 0x0700};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(wide.GetRow(0)[i * 2] | (wide.GetRow(0)[i * 2 + 1] << 8), expected[i]) << i;

  wide.GetRow(0)[0] = 0x34;
  wide.GetRow(0)[1] = 0x12;
  // Narrowing keeps the high byte: 0x1234 gives 0x12.
  BaseImage back(wide, 4);
  EXPECT_EQ(back.GetRow(0)[0], 0x12);
  EXPECT_EQ(back.GetRow(0)[3], 255);

  BaseImage copy(narrow);
  EXPECT_EQ(std::memcmp(copy.GetRow(0), pixels, 8), 0);
  copy.ReleasePixels();
  EXPECT_FALSE(copy.HasPixels());
  EXPECT_EQ(copy.width(), 2);
}

}  // namespace
}  // namespace seamjoin
