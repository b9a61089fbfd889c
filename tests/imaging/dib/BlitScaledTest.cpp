// The nearest-pixel blit of a packed 24-bit DIB into a rectangle of
// another: rows copied unchanged at equal sizes, rows repeated when the
// height grows, and sources it cannot read refused.
#include "imaging/dib/BlitScaled.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace {

// Bytes per row, rounded up to a multiple of 4. Width 5 at 24 bits is 120 bits, (120 + 31) / 32 =
// 4 words, so 16 bytes for 15 bytes of pixels.
int RowStride(int width, int bits = 24) { return ((width * bits + 31) / 32) * 4; }

// A packed DIB whose pixel (x, row) holds (row, x, 7) in its three bytes.
std::vector<BYTE> Dib(int width, int height, int bits = 24) {
  // The rows follow the 40-byte header directly and no colour table is added, not even at 8 bits.
  // Padding bytes stay 0.
  std::vector<BYTE> dib(40 + static_cast<size_t>(RowStride(width, bits)) * height, 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  header->biSize = 40;
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = static_cast<WORD>(bits);
  header->biCompression = BI_RGB;
  // Other depths keep zero pixels; here they serve as sources that are refused.
  if (bits == 24)
    for (int row = 0; row < height; ++row)
      for (int x = 0; x < width; ++x) {
        BYTE* p = dib.data() + 40 + row * RowStride(width) + 3 * x;
        p[0] = static_cast<BYTE>(row), p[1] = static_cast<BYTE>(x), p[2] = 7;
      }
  return dib;
}

const BITMAPINFOHEADER* Header(const std::vector<BYTE>& dib) {
  return reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
}
BITMAPINFOHEADER* Header(std::vector<BYTE>& dib) { return reinterpret_cast<BITMAPINFOHEADER*>(dib.data()); }

TEST(BlitScaled, EqualSizesCopyTheRowsUnchanged) {
  const std::vector<BYTE> source = Dib(5, 4);
  std::vector<BYTE> target = Dib(9, 8);
  // The target starts with the same kind of pattern as the source, so its pixels are cleared to
  // keep old bytes from passing for copied ones.
  std::memset(target.data() + 40, 0, target.size() - 40);
  // Top-left (2, 1) top-down: the rectangle's bottom row is row 8 - 1 - 4.
  ASSERT_EQ(BlitScaled(Header(source), Header(target), 2, 1, 5, 4), 1);
  // Source row 0 lands in target row 3. The offset 6 is two pixels of 3 bytes, and 15 bytes are
  // five pixels, which leaves the row padding out of the comparison.
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(std::memcmp(target.data() + 40 + (3 + row) * RowStride(9) + 6, source.data() + 40 + row * RowStride(5), 15), 0)
        << "row " << row;
  EXPECT_EQ(target[40 + 2 * RowStride(9) + 6], 0) << "the row below the rectangle was written";
}

TEST(BlitScaled, DoublingTheHeightRepeatsTheFirstRowThreeTimesAndTheOthersTwice) {
  const std::vector<BYTE> source = Dib(3, 4);
  std::vector<BYTE> target = Dib(3, 8);
  ASSERT_EQ(BlitScaled(Header(source), Header(target), 0, 0, 3, 8), 1);
  // The table follows (t - 1) / 2 cut to a whole number: target rows 0 to 2 show source row 0, row
  // 3 shows row 1, and row 7 shows row 3 once.
  const int expected[8] = {0, 0, 0, 1, 1, 2, 2, 3};
  // The first byte of a pixel is its source row number, so it names the row that was copied.
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(target[40 + row * RowStride(3)], expected[row]) << "target row " << row;
}

TEST(BlitScaled, RefusesSourcesItCannotRead) {
  struct Case {
    const char* what;
    std::vector<BYTE> source;
    int width, height;
  };
  std::vector<BYTE> rle = Dib(4, 4);
  // Just the header field changes. The pixels are still plain 24-bit rows, so the refusal has to
  // come from the header.
  Header(rle)->biCompression = BI_RLE8;
  std::vector<BYTE> small = Dib(4, 4);
  Header(small)->biSize = 12;
  Case cases[] = {
      {"a 1-pixel-wide 8-bit source", Dib(1, 4, 8), 4, 4},
      {"a run-length coded source", rle, 4, 4},
      {"a header that is not 40 bytes", small, 4, 4},
      {"no width", Dib(4, 4), 0, 4},
      {"a rectangle past the frame", Dib(4, 4), 9, 4},
  };
  // A refusal has two parts: the result 0 and a target left byte for byte as it was, header
  // included. The width of 9 exceeds the 8-pixel frame by one.
  for (Case& c : cases) {
    std::vector<BYTE> target = Dib(8, 8);
    const std::vector<BYTE> before = target;
    EXPECT_EQ(BlitScaled(Header(c.source), Header(target), 0, 0, c.width, c.height), 0) << c.what;
    EXPECT_EQ(target, before) << c.what;
  }
  std::vector<BYTE> target = Dib(8, 8);
  EXPECT_EQ(BlitScaled(nullptr, Header(target), 0, 0, 4, 4), 0);
}

}  // namespace
