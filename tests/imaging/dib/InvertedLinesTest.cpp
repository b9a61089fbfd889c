// Rubber-band lines invert the pixels they cross, so a second drawing of
// the same line restores the frame; a line with an endpoint outside the
// frame is not drawn.
#include "imaging/dib/InvertedLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 5;
// Seven pixels are 21 bytes, padded to 24, so a drawing that ignores the padding goes wrong from
// the second memory row on.
constexpr int kStride = (3 * kWidth + 3) & ~3;

// Every pixel a different colour, so any misplaced write shows.
std::vector<BYTE> Frame() {
  std::vector<BYTE> bits(kStride * kHeight);
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i * 7 + 3);
  return bits;
}

// Inverted pixels, top-down (x, y).
std::vector<std::pair<int, int>> Inverted(const std::vector<BYTE>& before, const std::vector<BYTE>& after) {
  std::vector<std::pair<int, int>> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Memory rows run from the bottom up, so y 0 is read from memory row 4.
      const size_t at = static_cast<size_t>(kHeight - 1 - y) * kStride + 3 * x;
      bool inverted = true;
      // A pixel counts when all three channels are inverted. No byte equals 255 minus itself, so
      // an untouched pixel is never counted.
      for (int c = 0; c < 3; ++c) inverted &= after[at + c] == 255 - before[at + c];
      if (inverted) pixels.emplace_back(x, y);
    }
  return pixels;
}

TEST(InvertedLines, LinesInvertTheirPixelsAndADrawingTwiceRestoresTheFrame) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1, dash;  // dash < 0: solid
    size_t inverted;
  };
  // A solid line moves one column or one row at a time and inverts |dx| + |dy| + 1 pixels: (0, 0)
  // to (3, 1) gives 3 + 1 + 1 = 5, and (6, 0) to (2, 3) gives 4 + 3 + 1 = 8. Valid columns are 0
  // to 6, so an end at kWidth is just outside and the line is dropped whole, not clipped.
  const Case cases[] = {
      {"a line of no length inverts one pixel", 3, 2, 3, 2, -1, 1},
      {"a horizontal line in the top row", 0, 0, 4, 0, -1, 5},
      {"a shallow line is 4-connected", 0, 0, 3, 1, -1, 5},
      {"a vertical line upwards", 2, 4, 2, 1, -1, 4},
      {"a line to the left and down", 6, 0, 2, 3, -1, 8},
      {"an endpoint outside the frame draws nothing", 0, 0, kWidth, 0, -1, 0},
      {"a negative endpoint draws nothing", -1, 2, 3, 2, -1, 0},
      {"a dashed line with dash 0 inverts only its start", 0, 1, 6, 1, 0, 1},
      // Start, two on, three off, then two on again.
      {"a dashed line of dash 2", 0, 2, 6, 2, 2, 4},
  };
  for (const Case& c : cases) {
    const std::vector<BYTE> before = Frame();
    std::vector<BYTE> bits = before;
    if (c.dash < 0)
      DrawInvertedLine(bits.data(), kWidth, kHeight, c.x0, c.y0, c.x1, c.y1);
    else
      DrawInvertedDashedLine(bits.data(), kWidth, kHeight, c.x0, c.y0, c.x1, c.y1, c.dash);
    EXPECT_EQ(Inverted(before, bits).size(), c.inverted) << c.what;
    // The second drawing needs the same endpoints and dash, otherwise it would invert other pixels
    // instead of undoing the first.
    if (c.dash < 0)
      DrawInvertedLine(bits.data(), kWidth, kHeight, c.x0, c.y0, c.x1, c.y1);
    else
      DrawInvertedDashedLine(bits.data(), kWidth, kHeight, c.x0, c.y0, c.x1, c.y1, c.dash);
    // The comparison takes in the padding bytes too, so a write past the end of a row is also
    // found.
    EXPECT_EQ(bits, before) << c.what << ": a second drawing did not restore the frame";
  }
}

TEST(InvertedLines, TheTopRowIsTheLastMemoryRowAndTheTieStepsRowFirst) {
  const std::vector<BYTE> before = Frame();
  std::vector<BYTE> bits = before;
  DrawInvertedLine(bits.data(), kWidth, kHeight, 0, 0, 4, 0);
  const auto top = Inverted(before, bits);
  ASSERT_EQ(top.size(), 5u);
  for (const auto& [x, y] : top) EXPECT_EQ(y, 0) << "x " << x;
  // Each line starts from a fresh frame, since pixels of the line before would otherwise be
  // counted or inverted back.
  bits = before;
  DrawInvertedLine(bits.data(), kWidth, kHeight, 0, 0, 3, 1);
  // At column 2 the row changes before the column moves on, so (2, 1) is part of the line. Going
  // straight from (2, 0) to (3, 1) would give four pixels.
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}};
  EXPECT_EQ(Inverted(before, bits), expected);
  bits = before;
  DrawInvertedDashedLine(bits.data(), kWidth, kHeight, 0, 2, 6, 2, 2);
  // The start pixel comes on top of the first dash, so columns 0 to 2 are inverted. Columns 3 to 5
  // stay as they were, and the next dash begins at 6, where the line ends after one pixel.
  const std::vector<std::pair<int, int>> dashes = {{0, 2}, {1, 2}, {2, 2}, {6, 2}};
  EXPECT_EQ(Inverted(before, bits), dashes);
}

}  // namespace
