// Red-eye rectangles: the correction of the pixels inside the inscribed
// ellipse, the border cases, and the side file round trip.
#include <gtest/gtest.h>

#include <vector>

#include "imaging/bitmap/CRedEyeList.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kWidth = 20, kHeight = 10;
constexpr int kStride = (kWidth * 3 + 3) & ~3;

// A pure red picture (blue 0, green 0, red 255).
std::vector<BYTE> RedPicture() {
  std::vector<BYTE> bits(size_t(kStride) * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) bits[size_t(y) * kStride + 3 * x + 2] = 255;
  return bits;
}

// Red of the pixel at column x, row y counted from the top.
int RedAt(const std::vector<BYTE>& bits, int x, int y) { return bits[size_t(kHeight - 1 - y) * kStride + 3 * x + 2]; }

TEST(CRedEyeListTest, CorrectsInsideTheInscribedEllipse) {
  struct Case {
    const char* what;
    RECT rect;
    int x, y;  // a pixel, rows from the top
    int red;
  } cases[] = {
      {"centre loses 90 % of its red", {0, 0, 10, 10}, 5, 4, 25},
      {"corner stays", {0, 0, 10, 10}, 0, 0, 255},
      {"a fifth of the way out", {0, 0, 10, 10}, 5, 3, 71},  // 0.8 · 25.5 + 0.2 · 255
      {"touching the right border", {10, 0, kWidth, kHeight}, 15, 4, 25},
      {"outside the picture: nothing", {15, 0, kWidth + 1, kHeight}, 17, 5, 255},
      {"inverted: nothing", {10, 0, 5, 10}, 7, 5, 255},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bits = RedPicture();
    CRedEyeList::CorrectRect(c.rect, bits.data(), kWidth, kHeight);
    EXPECT_EQ(RedAt(bits, c.x, c.y), c.red) << c.what;
  }
}

TEST(CRedEyeListTest, ListOperationsAndSideFileRoundTrip) {
  lumira::test::TempDir dir;
  const std::string photo = platform::ToDrivePath(dir.file("eyes.jpg"));
  CRedEyeList list;
  EXPECT_FALSE(list.HasWork());
  list.Add(RECT{1, 2, 3, 4});
  list.Add(RECT{5, 6, 7, 8});
  list.Remove(RECT{9, 9, 9, 9});  // not in the list: nothing
  EXPECT_EQ(list.GetRects().size(), 2u);
  EXPECT_TRUE(list.IsChanged());
  {
    CTessoJpxFile side(photo.c_str());
    list.WriteToSideFile(side);
    ASSERT_TRUE(side.Flush());
  }
  CRedEyeList read;
  CTessoJpxFile side(photo.c_str());
  ASSERT_TRUE(read.ReadFromSideFile(side));
  EXPECT_FALSE(read.IsChanged());
  const std::vector<RECT> rects = read.GetRects();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].left + rects[1].left, 6);
  read.Remove(RECT{5, 6, 7, 8});
  EXPECT_EQ(read.GetRects().size(), 1u);
  read.Clear();
  EXPECT_FALSE(read.HasWork());
  read.RequestDetection(0, photo);
  EXPECT_TRUE(read.HasWork());
}

}  // namespace
