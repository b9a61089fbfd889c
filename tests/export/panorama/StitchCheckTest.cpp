/*
 * Cuts synthetic photos out of one procedural scene, joins them with a known outcome, and checks
 * which pair, if any, FindBadJoin reports. Scene depends only on coordinates and seed, so crops
 * with the same seed agree wherever they overlap, while another seed gives an unrelated picture.
 * Crop stands for a photo or a good stitch; Paste averages photos at fixed offsets, which gives a
 * wrong stitch when neighbours do not belong together. A separate test builds a small bitmap in
 * memory and compares the output of ShrinkDib with means worked out by hand.
 */
#include "export/panorama/StitchCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using panorama_check::BadJoin;
using panorama_check::FindBadJoin;
using panorama_check::GreyPicture;

// A smooth scene without repeats: value noise of a few sizes.
float Scene(int x, int y, unsigned seed) {
  const auto hash = [seed](int i, int j) {
    // The casts let negative cell numbers and overflowing products wrap as unsigned values; signed
    // overflow would be undefined.
    uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.0f;
  };
  float value = 0;
  // The three grids share a cell border only every 364 pixels (13 * 7 * 4), far beyond the 146
  // columns used here.
  for (int size : {13, 7, 4}) {
    const float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) / size;
    // floor, not truncation, because x can be negative: x = -3 with size 13 must give cell -1 and
    // tx about 0.77, not cell 0 and a negative weight.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const float top = hash(ix, iy) * (1 - tx) + hash(ix + 1, iy) * tx;
    const float bottom = hash(ix, iy + 1) * (1 - tx) + hash(ix + 1, iy + 1) * tx;
    // Each size adds 0 to 80, so a scene value stays between 0 and 240.
    value += (top * (1 - ty) + bottom * ty) * 80;
  }
  return value;
}

GreyPicture Crop(int left, int top, int width, int height, unsigned seed, float gain = 1) {
  GreyPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels.push_back(Scene(left + x, top + y, seed) * gain);
  return picture;
}

// Photos pasted side by side, each `step` columns after the one before,
// blended evenly where they meet: what a stitch makes of them in the order
// it was given.
GreyPicture Paste(const std::vector<GreyPicture>& photos, int step) {
  // Three photos 60 wide at step 40 give 40 * 2 + 60 = 140 columns. The list must not be empty,
  // and the photos must share one height.
  const int width = step * static_cast<int>(photos.size() - 1) + photos.back().width, height = photos[0].height;
  std::vector<float> sum(static_cast<size_t>(width) * height, 0), weight(sum.size(), 0);
  for (size_t i = 0; i < photos.size(); ++i)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < photos[i].width; ++x) {
        const size_t at = static_cast<size_t>(y) * width + static_cast<size_t>(step * static_cast<int>(i) + x);
        sum[at] += photos[i].At(x, y);
        weight[at] += 1;
      }
  GreyPicture result{width, height, {}};
  // A step wider than a photo would leave columns with weight 0 and divide 0 by 0; step 60 with
  // photos 60 wide just touches.
  for (size_t i = 0; i < sum.size(); ++i) result.pixels.push_back(sum[i] / weight[i]);
  return result;
}

// Positions count from 1 in the user's order, and a missing photo carries its own number in both.
// With bad false, the other fields are not compared.
struct Expected {
  bool bad;
  size_t first, second;
  bool apart, missing;
};

// Three photos of one scene 40 columns apart (20 in common), one of them
// darker, and results a stitch could make of them.
TEST(StitchCheck, NeighboursThatDoNotShowOneSceneWhereTheyMeetAreNamed) {
  // Left covers columns 0 to 59, middle 40 to 99 and right 80 to 139, so left and right share
  // nothing and pasting them as neighbours must be reported.
  const GreyPicture left = Crop(0, 0, 60, 48, 1), middle = Crop(40, 0, 60, 48, 1, 0.8f),
                    right = Crop(80, 0, 60, 48, 1);
  GreyPicture blank = Crop(0, 0, 60, 48, 1);
  // A flat picture has no detail to contradict its neighbour, so its join must not be called bad.
  for (float& pixel : blank.pixels) pixel = 90;
  const GreyPicture stranger = Crop(0, 0, 60, 48, 99);
  const struct {
    const char* what;
    std::vector<GreyPicture> photos;  // in the user's order
    GreyPicture result;
    Expected expected;
  } rows[] = {
      {"in order", {left, middle, right}, Crop(0, 0, 140, 48, 1), {false, 0, 0, false, false}},
      {"given out of order, stitched in order", {middle, right, left}, Crop(0, 0, 140, 48, 1),
       {false, 0, 0, false, false}},
      {"a result cut shorter, a little wider", {left, middle, right}, Crop(-3, 4, 146, 40, 1),
       {false, 0, 0, false, false}},
      {"stitched as given: middle, left, right", {middle, left, right}, Paste({middle, left, right}, 40),
       {true, 1, 2, false, false}},
      {"stitched as given: left, right, middle", {left, right, middle}, Paste({left, right, middle}, 40),
       {true, 1, 2, false, false}},
      {"side by side without a common area", {left, right}, Paste({left, right}, 60), {true, 1, 2, true, false}},
      {"a photo of something else", {left, stranger}, Paste({left, stranger}, 40), {true, 1, 2, false, false}},
      {"a photo that is not in the result", {left, middle, stranger}, Crop(0, 0, 140, 48, 1),
       {true, 3, 3, false, true}},
      {"two clear skies", {blank, blank}, Paste({blank, blank}, 40), {false, 0, 0, false, false}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::optional<BadJoin> bad = FindBadJoin(row.photos, row.result);
    // ASSERT_EQ leaves the test on a mismatch, so the reads through bad below happen only when it
    // holds a value.
    ASSERT_EQ(bad.has_value(), row.expected.bad);
    if (!bad) continue;
    EXPECT_EQ(bad->first, row.expected.first);
    EXPECT_EQ(bad->second, row.expected.second);
    EXPECT_EQ(bad->apart, row.expected.apart);
    EXPECT_EQ(bad->missing, row.expected.missing);
  }
}

// A 24-bit DIB, bottom-up or top-down, becomes the same grey picture from
// the top, each cell the mean of its pixels.
TEST(StitchCheck, ADibShrinksToTheMeansOfItsCellsFromTheTop) {
  for (const bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    // DIB rows are padded to a multiple of 4 bytes: 5 pixels * 3 bytes = 15, stored as 16.
    const int width = 5, height = 4, stride = 16;
    std::vector<uint8_t> dib(40 + static_cast<size_t>(stride) * height, 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = topDown ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(dib.data(), &header, sizeof header);
    for (int y = 0; y < height; ++y)  // y from the top
      for (int x = 0; x < width; ++x) {
        // In a bottom-up DIB the top row is stored last, so y = 0 goes to row 3.
        const int row = topDown ? y : height - 1 - y;
        uint8_t* bgr = dib.data() + 40 + static_cast<size_t>(row) * stride + static_cast<size_t>(x) * 3;
        bgr[0] = bgr[1] = bgr[2] = static_cast<uint8_t>(10 * y + x);
      }
    // Cells are 2 by 2 pixels, so the fifth column fills no whole cell and is left out: cell (1,
    // 0) is (2 + 3 + 12 + 13) / 4 = 7.5.
    const GreyPicture grey = panorama_check::ShrinkDib(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data()), 2);
    ASSERT_EQ(grey.width, 2);
    ASSERT_EQ(grey.height, 2);
    EXPECT_NEAR(grey.At(0, 0), 5.5, 0.01);  // (0 + 1 + 10 + 11) / 4
    EXPECT_NEAR(grey.At(1, 0), 7.5, 0.01);
    EXPECT_NEAR(grey.At(0, 1), 25.5, 0.01);
  }
  EXPECT_EQ(panorama_check::ShrinkDib(nullptr, 2).width, 0);
}

}  // namespace
