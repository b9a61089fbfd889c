/*
 * Draws comments onto a plain grey picture in memory and finds them again by brightness. White
 * text on a 0x40 ground makes LitRows report the first and last text row, from which the placement
 * is judged without comparing glyphs. Comments that must not be drawn are checked by an unchanged
 * copy of the pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/bake/CommentDrawing.h"
#include "imaging/record/CBitmapInfo.h"

namespace {

struct Picture {
  // 320 pixels of three bytes fill 960 bytes, already a multiple of four, so the rows have no
  // padding.
  int width = 320, height = 200, stride = 960;
  std::vector<BYTE> bits = std::vector<BYTE>(static_cast<size_t>(960) * 200, 0x40);
};

// Rows of the picture (top-down) holding a pixel brighter than the ground.
std::pair<int, int> LitRows(const Picture& p) {
  int first = -1, last = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width * 3; ++x)
      if (p.bits[static_cast<size_t>(p.height - 1 - y) * p.stride + x] > 0xA0) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

TEST(CommentDrawing, DrawsTheCommentWhereItsLookPlacesIt) {
  PictureEditParameters edits;
  std::strcpy(edits.comment, "Summer 2026");
  std::strcpy(edits.text.szFont, "DejaVu Sans");
  edits.text.crColor = RGB(255, 255, 255);
  edits.text.dwCenterY = 0.8;
  Picture p;
  ASSERT_TRUE(DrawPictureComment(edits, p.bits.data(), p.width, p.height));
  const auto [first, last] = LitRows(p);
  ASSERT_GE(first, 0) << "something was drawn";
  EXPECT_GT(first, p.height / 2) << "in the lower part, as placed";
  // The middle of the lit rows should lie near row 160 of 200; 12 rows are left for the shape of
  // the letters.
  EXPECT_NEAR((first + last) / 2.0, 0.8 * p.height, 12);
}

TEST(CommentDrawing, NothingWithoutACommentOrForAScrollingOne) {
  PictureEditParameters edits;
  Picture p;
  const std::vector<BYTE> before = p.bits;
  EXPECT_FALSE(DrawPictureComment(edits, p.bits.data(), p.width, p.height));
  std::strcpy(edits.comment, "Ticker");
  edits.text.bScrollText = 1;
  EXPECT_FALSE(DrawPictureComment(edits, p.bits.data(), p.width, p.height));
  EXPECT_EQ(p.bits, before);
}

}  // namespace
