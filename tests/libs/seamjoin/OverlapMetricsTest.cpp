/*
 * Compares synthetic photos cut from one computed scene, so that the true offset between two of
 * them is known exactly. Window paints the colours and MarkEmpty takes pixels out of the
 * comparison through their fourth byte; the metrics then have to return exact values for equal,
 * empty and shifted images. The gamma comparison table is shared state, built before each test.
 */
#include "libs/seamjoin/OverlapMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "libs/seamjoin/PanoImage.h"

namespace seamjoin {
namespace {

// A smooth texture of the whole scene; photos are windows onto it.
uint8_t Scene(int x, int y, int c) {
  // The sum stays within 128 - 110 = 18 and 128 + 110 = 238, so the cast never wraps and the
  // texture has no jumps. Adding c to the phases makes the channels differ.
  return static_cast<uint8_t>(128 + 60 * std::sin(x * 0.13 + c) + 50 * std::cos(y * 0.17 - x * 0.05 + c * 0.7));
}

// Leaves the fourth byte as it was, so an image marked empty stays empty after painting.
void Window(PanoImage& image, int left, int top) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (int c = 0; c < 3; ++c) image.GetRow(y)[x * 4 + c] = Scene(left + x, top + y, c);
}

// A fourth byte of 255 means a pixel without data; the colours below it are kept but must not
// count.
void MarkEmpty(PanoImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.GetRow(y)[x * 4 + 3] = 255;
}

class OverlapMetrics : public ::testing::Test {
 protected:
  void SetUp() override { BuildGammaCompareTable(); }
};

TEST_F(OverlapMetrics, IdenticalImagesAgreeEverywhere) {
  PanoImage a(40, 30, 4);
  Window(a, 0, 0);
  const PanoImage b(a);
  EXPECT_DOUBLE_EQ(OverlapDifference(a, b, 0, 0, false), 0);
  EXPECT_DOUBLE_EQ(OverlapDifference(a, b, 0, 0, true), 0);
  EXPECT_DOUBLE_EQ(OverlapDifferencePlain(a, b, 0, 0), 0);
  int count = 0;
  EXPECT_DOUBLE_EQ(WindowDifference(0, 0, 40, 30, 0, 0, a, b, count, true), 0);
  EXPECT_EQ(count, 1200);
  double score = 0;
  // A perfect match scores 3 here, not 0, and the score without common data below is 10000000
  // above that.
  EXPECT_DOUBLE_EQ(*TileMatchScore(&score, a, b, 0, 0, 0, 0, 8, 8, 20, false), 3);
}

TEST_F(OverlapMetrics, TooLittleCommonDataIsTheWorstScore) {
  PanoImage a(40, 30, 4);
  Window(a, 0, 0);
  PanoImage b(a);
  MarkEmpty(b);
  // Eight zero bytes are two pixels of 4 bytes; their fourth byte becomes 0, which makes them
  // count again.
  std::memset(b.GetRow(0), 0, 8);  // two pixels with data
  // 765 is 3 * 255, the largest difference three 8-bit channels can have.
  EXPECT_DOUBLE_EQ(OverlapDifference(a, b, 0, 0, false), 765);
  EXPECT_DOUBLE_EQ(OverlapDifferencePlain(a, b, 0, 0), 765);
  int count = -1;
  // The window starts at row 5 and so misses the two pixels in row 0. The count starts at -1 to
  // prove that it is written even then.
  EXPECT_DOUBLE_EQ(WindowDifference(0, 5, 40, 30, 0, 0, a, b, count, false), 1000000);
  EXPECT_EQ(count, 0);
  double score = 0;
  EXPECT_DOUBLE_EQ(*TileMatchScore(&score, a, b, 0, 0, 0, 0, 8, 8, 20, false), 10000003);
  MarkEmpty(b);
  EXPECT_DOUBLE_EQ(OverlapDifference(a, b, 0, 0, true), 3 * 10000000 + 0.25 * 765);
}

TEST_F(OverlapMetrics, SixteenBitImagesCompareTheirHighBytes) {
  PanoImage a(10, 10, 4);
  Window(a, 0, 0);
  PanoImage wide(a, 8);
  PanoImage other(wide);
  // With 8 bytes per pixel each channel takes two bytes, low byte first, so x * 8 is the low half
  // of blue.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) other.GetRow(y)[x * 8] ^= 0x5A;  // low byte of blue
  EXPECT_DOUBLE_EQ(OverlapDifference(wide, other, 0, 0, false), 0);
}

TEST_F(OverlapMetrics, HistogramsOfAnEmptyImageAndOfARegion) {
  PanoImage empty(5, 5, 4);
  MarkEmpty(empty);
  empty.ComputeHistograms();
  // One sample is reported although no pixel has data, which keeps a division by the count
  // defined.
  EXPECT_EQ(empty.histograms.samples, 1u);
  EXPECT_DOUBLE_EQ(empty.histograms.channels[0].mean, 0);
  EXPECT_DOUBLE_EQ(empty.Contrast(), 0);

  PanoImage image(4, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      image.GetRow(y)[x * 4 + 2] = static_cast<uint8_t>(x < 2 ? 100 : 200);  // red
      image.GetRow(y)[x * 4] = 30;                                          // blue
    }
  image.ComputeHistograms();
  // Channel 0 is red, at byte 2 of the pixel, and channel 2 is blue, at byte 0. Eight pixels of
  // 100 and eight of 200 give a mean of 150 and a deviation of 50.
  EXPECT_DOUBLE_EQ(image.histograms.channels[0].mean, 150);
  EXPECT_DOUBLE_EQ(image.histograms.channels[0].deviation, 50);
  EXPECT_DOUBLE_EQ(image.histograms.channels[2].mean, 30);
  EXPECT_DOUBLE_EQ(image.Contrast(), 50);
  EXPECT_TRUE(image.IsDark());
  ColourHistograms region;
  // The region is cut to the image and its right edge is exclusive: columns 0 and 1 in 4 rows are
  // 8 samples, all 100.
  image.ComputeRegionHistograms(-3, 0, 2, 10, region);
  EXPECT_EQ(region.samples, 8u);
  EXPECT_DOUBLE_EQ(region.channels[0].mean, 100);
}

TEST_F(OverlapMetrics, BestShiftFindsTheTrueOverlap) {
  PanoImage left(120, 80, 4), right(120, 80, 4);
  Window(left, 0, 20);
  Window(right, 90, 23);  // overlaps 30 columns, lies 3 rows lower
  // The recorded placement is wrong on purpose: 26 columns and 2 rows where 30 and 3 are true, so
  // the search has to return dx = -4 and dy = 1, both within -6 to 6.
  right.overlapWidth = 26;
  right.verticalOffset = 2;
  int dx = 99, dy = 99;
  const double error = FindBestOverlapShift(left, right, dx, dy, -6, 6, 0, false);
  EXPECT_LT(error, 1.0);
  EXPECT_EQ(right.overlapWidth - dx, 30) << "dx moves the right photo right, narrowing the overlap";
  EXPECT_EQ(right.verticalOffset + dy, 3);

  dx = dy = 7;
  // A dx of 30 would leave 26 - 30 = -4 common columns. Without a usable candidate the error is
  // 196608 and the shifts keep the caller's values.
  EXPECT_DOUBLE_EQ(FindBestOverlapShift(left, right, dx, dy, 30, 40, 0, false), 196608);
  EXPECT_EQ(dx, 7);
  EXPECT_EQ(dy, 7);
}

}  // namespace
}  // namespace seamjoin
