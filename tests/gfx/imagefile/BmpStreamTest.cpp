// BMP images in byte streams: the standard layout is written, and both it
// and the layout earlier writers produced (pixel offset 58) are read.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/dib/CRV_AlphaDIB.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"

namespace {

// Reads four bytes, lowest first; at + 3 must lie inside the vector. The top byte is widened
// before its shift, because as a promoted int a value of 0x80 or more would reach the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Fills the whole stride, padding bytes included, so that the tests can compare complete rows with
// memcmp.
void Pattern(CRV_DIB& dib) {
  for (int y = 0; y < dib.GetHeight(); ++y)
    for (int x = 0; x < dib.GetStride(); ++x) dib.GetRow(y)[x] = static_cast<BYTE>(x * 31 + y * 7);
}

TEST(BmpStreamTest, OnePixelWideImageRoundTripsWithStandardOffsets) {
  CRV_DIB dib;
  // One pixel takes 3 bytes and its row is padded to 4, so five rows need 20 bytes and not 15.
  ASSERT_TRUE(dib.Create(1, 5, 24, 0));
  Pattern(dib);
  CRVMemoryStream stream;
  ASSERT_TRUE(dib.SaveToStream(stream));
  const auto& b = stream.Data();
  EXPECT_EQ(dib.GetHeader()->bmiHeader.biSizeImage, 4u * 5);
  EXPECT_EQ(U32(b, 2), 54u + 20);
  EXPECT_EQ(U32(b, 10), 54u);
  EXPECT_EQ(b.size(), 54u + 20);
  CRV_DIB back;
  ASSERT_TRUE(back.LoadFromStream(stream));
  ASSERT_EQ(back.GetHeight(), 5);
  EXPECT_EQ(0, std::memcmp(back.GetBits(), dib.GetBits(), 20));
}

TEST(BmpStreamTest, EarlierWritersLayoutIsStillRead) {
  for (const int bitCount : {24, 8}) {
    SCOPED_TRACE(bitCount);
    CRV_DIB dib;
    ASSERT_TRUE(dib.Create(3, 4, bitCount, bitCount == 8 ? 256 : 0));
    Pattern(dib);
    CRVMemoryStream standard;
    ASSERT_TRUE(dib.SaveToStream(standard));
    // The earlier writer: offset 58 and size + 58 in the file header, the
    // pixels still right behind the colour table.
    std::vector<uint8_t> legacy = standard.Data();
    const uint32_t imageSize = dib.GetHeader()->bmiHeader.biSizeImage;
    // The size field leaves out the colour table: with 8 bits it says 16 + 58 = 74 while the
    // stream holds 54 + 1024 + 16 = 1094 bytes.
    for (int i = 0; i < 4; ++i) legacy[2 + i] = static_cast<uint8_t>((imageSize + 58) >> (8 * i));
    // Taken literally, 58 would start 4 bytes into the pixels of the 24-bit image and inside the
    // colour table of the 8-bit one. The comparisons below fail if the reader does so.
    for (int i = 0; i < 4; ++i) legacy[10 + i] = static_cast<uint8_t>(58 >> (8 * i));
    CRVMemoryStream old(legacy.data(), legacy.size());
    CRV_DIB back;
    ASSERT_TRUE(back.LoadFromStream(old));
    EXPECT_EQ(0, std::memcmp(back.GetBits(), dib.GetBits(), imageSize));
    if (bitCount == 8) {
      EXPECT_EQ(0, std::memcmp(back.GetHeader()->bmiColors, dib.GetHeader()->bmiColors, 1024));
    }
  }
}

TEST(BmpStreamTest, MaskedPairRoundTripsAsTwoImagesBackToBack) {
  CRV_AlphaDIB pair;
  ASSERT_TRUE(pair.Create(6, 4, 24, 0));
  Pattern(pair);
  // The mask has its own depth and stride: 6 pixels of 1 bit fill a 4-byte row, against 20 bytes
  // in the colour picture.
  ASSERT_TRUE(pair.Mask().Create(6, 4, 1, 2));
  Pattern(pair.Mask());
  CRVMemoryStream stream;
  ASSERT_TRUE(pair.SavePairToStream(stream));
  CRV_AlphaDIB back;
  ASSERT_TRUE(back.LoadPairFromStream(stream));
  ASSERT_TRUE(back.HasMask());
  EXPECT_EQ(back.Mask().GetBitCount(), 1);
  EXPECT_EQ(0, std::memcmp(back.GetBits(), pair.GetBits(), pair.GetStride() * 4));
  EXPECT_EQ(0, std::memcmp(back.Mask().GetBits(), pair.Mask().GetBits(), pair.Mask().GetStride() * 4));
  // Both images must be consumed to the last byte, so that data stored behind a pair could be read
  // next.
  EXPECT_EQ(stream.Position(), stream.Data().size());
}

}  // namespace
