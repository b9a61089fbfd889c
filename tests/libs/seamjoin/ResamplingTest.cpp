/*
 * Tests resizing and point sampling against values worked out by hand, and the samplers also
 * against OpenCV. Resizing is checked first on single rows, then on whole images with 8 and 16
 * bits per channel. The samplers return a packed pixel with the marker in the top byte, and
 * 0xFFFFFFFF where there is nothing to sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "libs/seamjoin/BaseImage.h"
#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/ImageResize.h"
#include "libs/seamjoin/PointSamplers.h"
#include "tests/libs/seamjoin/SeamjoinTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace seamjoin {
namespace {

std::vector<float> Resample(const std::vector<uint8_t>& values, int outWidth, Interpolation kind) {
  std::vector<float> out(static_cast<size_t>(outWidth));
  ResampleRow(values.data(), out.data(), outWidth, static_cast<int>(values.size()), 1, 1, kind);
  return out;
}

TEST(Resampling, RowsEnlargeFromTheLeftEdgeAndShrinkByArea) {
  struct Case {
    const char* what;
    std::vector<uint8_t> source;
    int outWidth;
    Interpolation kind;
    // In the cubic row, neighbours beyond either end take the value of the pixel at or left of the
    // position. That is why the first CatmullRom call ends in 10 and not in 20.
    std::vector<float> expected;
  } cases[] = {
      {"linear enlarging", {10, 20}, 4, Interpolation::Linear, {10, 15, 20, 20}},
      {"nearest enlarging", {10, 20}, 4, Interpolation::Nearest, {10, 10, 20, 20}},
      {"cubic at the last pixel repeats it", {10, 20}, 4, Interpolation::Cubic,
       {10, static_cast<float>(CatmullRom(0.5, 10, 10, 20, 10)), 20, static_cast<float>(CatmullRom(0.5, 10, 20, 20, 20))}},
      {"shrinking three to two", {30, 60, 90}, 2, Interpolation::Linear, {(30 + 30) / 1.5f, (30 + 90) / 1.5f}},
      {"same width copies", {1, 2, 3}, 3, Interpolation::Cubic, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const std::vector<float> out = Resample(c.source, c.outWidth, c.kind);
    ASSERT_EQ(out.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-4) << c.what << " at " << i;
  }
}

TEST(Resampling, ImagesResizeInBothDirectionsAndSixteenBitsStopAt65280) {
  BaseImage source(4, 4, 4);
  // The inner loop walks bytes, so x / 4 is the column; all four channels hold column * 40 + row *
  // 10.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) source.GetRow(y)[x] = static_cast<uint8_t>(x / 4 * 40 + y * 10);
  BaseImage half(2, 2, 4);
  ResizeImage(source, half, 4, 1, Interpolation::Linear, false);
  EXPECT_EQ(half.GetRow(0)[0], 25) << "mean of 0, 40, 10, 50";
  BaseImage large(8, 8, 4);
  ResizeImage(source, large, 4, 1, Interpolation::Linear, false);
  // Doubling the size steps by half a pixel. Row 1, pixel 1 falls at (0.5, 0.5), while row 7,
  // pixel 7 falls at 3.5 and takes the last pixel, 3 * 40 + 3 * 10 = 150.
  EXPECT_EQ(large.GetRow(0)[0], 0);
  EXPECT_EQ(large.GetRow(1)[4], 25) << "between four pixels";
  EXPECT_EQ(large.GetRow(7)[4 * 7], 150) << "last row and column repeat";

  BaseImage white(2, 2, 8);
  // Sixteen bytes are two pixels of four 16-bit channels, each at 65535, which is above the limit
  // checked below.
  for (int y = 0; y < 2; ++y) std::memset(white.GetRow(y), 0xFF, 16);
  BaseImage bigger(5, 5, 8);
  ResizeImage(white, bigger, 4, 2, Interpolation::Cubic, false);
  // Each row has 5 * 4 values stored low byte first. The shift binds tighter than the bitwise or,
  // so the high byte is moved before the two are joined.
  for (int y = 0; y < 5; ++y)
    for (int v = 0; v < 20; ++v) ASSERT_LE(bigger.GetRow(y)[v * 2] | bigger.GetRow(y)[v * 2 + 1] << 8, 65280);
}

TEST(Samplers, DomainsAndEmptyNeighbours) {
  BaseImage image(3, 2, 4);
  const uint8_t pixels[2][12] = {{10, 10, 10, 0, 20, 20, 20, 0, 60, 60, 60, 0},
                                 {30, 30, 30, 0, 40, 40, 40, 0, 80, 80, 80, 0}};
  for (int y = 0; y < 2; ++y) std::memcpy(image.GetRow(y), pixels[y], 12);
  // The access reads the image's own memory: the markers changed further down show up in later
  // samples without a new RowsOf call.
  const RowAccess rows = RowsOf(image);
  EXPECT_EQ(SampleBilinear(0.5, 0.5, rows), 0x00191919u) << "(10 + 20 + 30 + 40) / 4";
  // Bilinear sampling needs a pixel to the right, so column 2 of three is already outside; the
  // wrapping variant takes column 0 for it instead.
  EXPECT_EQ(SampleBilinear(2, 0, rows), 0xFFFFFFFFu) << "last column is outside";
  EXPECT_EQ(SampleBilinearWrap(2.5, 0, rows), 0x00232323u) << "last and first column: (60 + 10) / 2";
  EXPECT_EQ(SampleBilinear(-0.1, 0, rows), 0xFFFFFFFFu);

  image.GetRow(0)[3] = 255;  // top left empty: the other three decide
  EXPECT_EQ(SampleBilinear(0.5, 0.5, rows), 0x001B1B1Bu) << "top 20, bottom 35, mixed 27.5 truncated";
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.GetRow(y)[x * 4 + 3] = 255;
  EXPECT_EQ(SampleBilinear(0.5, 0.5, rows), 0xFFFFFFFFu);
  EXPECT_EQ(SampleBicubic(1, 1, rows), 0xFF282828u) << "an empty centre keeps colour and marker";
  EXPECT_EQ(SampleBicubic(3, 0, rows), 0xFFFFFFFFu);
}

// Bilinear and bicubic sampling agree with OpenCV's remap on a smooth test
// image, at positions on OpenCV's 1/32-pixel grid.
TEST(Samplers, AgreeWithOpenCvRemap) {
  const std::string python = test::SystemPython();
  int exitCode = -1;
  lumira::test::RunProgram({python, "-c", "import cv2"}, &exitCode);
  LUMIRA_REQUIRE_TOOL(exitCode == 0, "python3-opencv");

  constexpr int kSize = 64, kOut = 40;
  BaseImage image(kSize, kSize, 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      for (int c = 0; c < 3; ++c)
        image.GetRow(y)[x * 4 + c] =
            static_cast<uint8_t>(128 + 100 * std::sin(x * 0.11 + c) * std::cos(y * 0.07 - c * 0.5));
  lumira::test::TempDir dir;
  const std::string file = dir.file("texture.bmp");
  ASSERT_TRUE(SaveBmp(image, test::DrivePath(file), false));
  // Both maps must match the formulas in the script below. They reach about 32 and 31 at most, so
  // even the cubic neighbourhood stays inside the 64-pixel image and border handling plays no
  // part.
  const auto mapX = [](int j) { return 4 + j * 23 / 32.0; };
  const auto mapY = [](int i) { return 5 + i * 21 / 32.0; };

  const std::string script =
      "import sys, numpy as np, cv2\n"
      "img = cv2.imread(sys.argv[1], cv2.IMREAD_COLOR)\n"
      "j, i = np.meshgrid(np.arange(40), np.arange(40))\n"
      "mx = (4 + j * 23 / 32.0).astype(np.float32)\n"
      "my = (5 + i * 21 / 32.0).astype(np.float32)\n"
      "for kind in (cv2.INTER_LINEAR, cv2.INTER_CUBIC):\n"
      "    sys.stdout.buffer.write(cv2.remap(img, mx, my, kind).tobytes())\n";
  const std::string out = lumira::test::RunProgram({python, "-c", script, file}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  // Two kinds of 40 by 40 pixels with three channels make 9600 bytes, the linear picture first;
  // the index below relies on that order.
  ASSERT_EQ(out.size(), 2u * kOut * kOut * 3);

  const RowAccess rows = RowsOf(image);
  int worst[2] = {0, 0};
  for (int kind = 0; kind < 2; ++kind) {
    for (int i = 0; i < kOut; ++i) {
      for (int j = 0; j < kOut; ++j) {
        const uint32_t ours = kind == 0 ? SampleBilinear(mapX(j), mapY(i), rows) : SampleBicubic(mapX(j), mapY(i), rows);
        for (int c = 0; c < 3; ++c) {
          // A plain char may be signed, so without the cast levels above 127 could turn negative.
          const int theirs = static_cast<uint8_t>(out[static_cast<size_t>(((kind * kOut + i) * kOut + j) * 3 + c)]);
          const int mine = static_cast<int>((ours >> (8 * c)) & 0xFF);
          worst[kind] = std::max(worst[kind], std::abs(mine - theirs));
        }
      }
    }
  }
  EXPECT_LE(worst[0], 1) << "bilinear";
  EXPECT_LE(worst[1], 1) << "bicubic";
}

}  // namespace
}  // namespace seamjoin
