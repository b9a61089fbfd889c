// The hover effects' pixel tools: fade mix, rectangle blend, fisheye maps.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "skin/render/CGuiFadeMix.h"
#include "skin/render/CGuiRectBlend.h"
#include "skin/render/CRV_IplFisheyeMaps.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

float MapAt(const IplImage* map, int x, int y) {
  return reinterpret_cast<const float*>(map->imageData + static_cast<size_t>(y) * map->widthStep)[x];
}

TEST(CGuiFadeMix, WeightsEachSideAndShiftsEachProduct) {
  const struct {
    int factor;
    unsigned char destination;
    unsigned char second;
    unsigned char expected;
  } cases[] = {
      {255, 200, 100, 199},  // (200 * 255) >> 8; the second side weighs 0
      {0, 200, 100, 99},     // (100 * 255) >> 8
      {128, 200, 100, 149},  // 100 + 49
      {255, 255, 255, 254},  // full weight never reaches 255
  };
  for (const auto& c : cases) {
    // Two pixels of 24 bits: six bytes, padded to eight; the padding mixes too.
    std::vector<unsigned char> destination(8, c.destination), second(8, c.second);
    CGuiFadeMix mix(static_cast<unsigned char>(c.factor));
    mix.Mix(destination.data(), second.data(), 2, 1, 24);
    EXPECT_EQ(mix.otherFactor, 255 - c.factor);
    for (unsigned char b : destination) EXPECT_EQ(b, c.expected) << c.factor;
  }
}

TEST(CGuiRectBlend, BlendsSaturatesCopiesAndClips) {
  const struct {
    unsigned char sourceWeight, destinationWeight, source, destination, expected;
  } cases[] = {
      {255, 255, 255, 255, 255},  // the 16-bit sum overflows: saturated
      {128, 128, 100, 200, 150},
      {251, 9, 7, 200, 7},        // copied
      {250, 9, 8, 200, 14},       // blended: (8 * 250 + 200 * 9) >> 8
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> destination(8, c.destination), source(8, c.source);
    CGuiRectBlend blend;
    blend.Blend(destination.data(), 2, 1, source.data(), 2, 1, 0, 0, 2, 1, c.sourceWeight, c.destinationWeight, 0, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(destination[i], c.expected) << int(c.sourceWeight);
    EXPECT_EQ(destination[6], c.destination) << "row padding is not touched";
  }

  // A rectangle reaching left of the destination draws the source from its
  // first column into the visible part.
  std::vector<unsigned char> destination(12, 0);  // 4 x 1
  std::vector<unsigned char> source = {10, 10, 10, 20, 20, 20, 30, 30, 30, 0};
  source.resize(12, 0);  // 3 x 1, padded
  CGuiRectBlend blend;
  blend.Blend(destination.data(), 4, 1, source.data(), 3, 1, -1, 0, 2, 1, 255, 0, 0, 0);
  EXPECT_EQ(destination[0], 10);
  EXPECT_EQ(destination[3], 20);
  EXPECT_EQ(destination[6], 0);
  blend.Blend(destination.data(), 4, 1, source.data(), 3, 1, 2, 0, 2, 1, 255, 0, 0, 0);
  EXPECT_EQ(destination[6], 0) << "an empty rectangle draws nothing";
}

// Exact where the last grid segment is a whole one (the fill of a shorter
// last segment steps in units of the columns left, not of its length).
TEST(CRV_IplFisheyeMaps, StrengthZeroMapsEveryPixelOntoItself) {
  CRV_IplFisheyeMaps maps;
  ASSERT_TRUE(maps.Update(21, 11, 0));
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 21; ++x) {
      EXPECT_FLOAT_EQ(MapAt(maps.mapX, x, y), x);
      EXPECT_FLOAT_EQ(MapAt(maps.mapY, x, y), y);
    }
}

TEST(CRV_IplFisheyeMaps, RebuildsOnlyWhenSizeOrStrengthChange) {
  CRV_IplFisheyeMaps maps;
  ASSERT_TRUE(maps.Update(25, 25, 2));
  const float exact = MapAt(maps.mapX, 10, 10);
  reinterpret_cast<float*>(maps.mapX->imageData + 10 * maps.mapX->widthStep)[10] = -5;
  ASSERT_TRUE(maps.Update(25, 25, 2));
  EXPECT_EQ(MapAt(maps.mapX, 10, 10), -5) << "same size and strength: nothing is rebuilt";
  ASSERT_TRUE(maps.Update(25, 25, 3));
  EXPECT_NE(MapAt(maps.mapX, 10, 10), -5);
  ASSERT_TRUE(maps.Update(25, 25, 2));
  EXPECT_FLOAT_EQ(MapAt(maps.mapX, 10, 10), exact);
  EXPECT_FALSE(maps.Update(0, 25, 2));
}

// The mapping and its fill, evaluated by NumPy from the description of the
// lens, must equal the maps at every pixel.
TEST(CRV_IplFisheyeMaps, MapsFor25x25EqualAnIndependentEvaluation) {
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import numpy"}, &status);
  LUMIRA_REQUIRE_TOOL(status == 0, "NumPy for Python");
  const std::string script = R"(
import numpy as np
w = h = 25; p = 2; g = 10
cx, cy = w * 0.5, h * 0.5
k = (0.25 * (w * w + h * h) + 1) * (99.0 / (p * p) + 1)
def raw(x, y, scale):
    dx, dy = x - cx, y - cy
    r2 = dx * dx + dy * dy
    e = 0.0 if k < 1 else -2 * np.sqrt(r2 / (k - r2))
    sx, sy = x - e * dx, y - e * dy
    return cx + (sx - cx) * scale, cy + (sy - cy) * scale
x0, _ = raw(0, 0, 1.0)
scale = cx / (cx - x0)
def lines(n):
    v = list(range(0, n, g))
    return v if v[-1] == n - 1 else v + [n - 1]
rows, cols = lines(h), lines(w)
maps = [np.zeros((h, w)), np.zeros((h, w))]
for y in rows:
    for x in cols:
        sx, sy = raw(x, y, scale)
        maps[0][y, x] = min(max(sx, 0), w - 1)
        maps[1][y, x] = min(max(sy, 0), h - 1)
for m in maps:
    exact = m.copy()
    for k_, r in enumerate(rows):
        last = k_ + 1 == len(rows)
        band = 1 if last else rows[k_ + 1] - r
        for i in range(band):
            line = [exact[r, c] + i * ((exact[r, c] if last else exact[rows[k_ + 1], c]) - exact[r, c]) / band
                    for c in cols]
            m[r + i, cols[-1]] = line[-1]
            for j_, c in enumerate(cols[:-1]):
                n = min(g, w - c)
                for j in range(n):
                    m[r + i, c + j] = line[j_] + (line[j_ + 1] - line[j_]) * j / n
print(' '.join('%.5f' % v for v in np.concatenate([maps[0].ravel(), maps[1].ravel()])))
)";
  const std::string out = lumira::test::RunProgram({"/usr/bin/python3", "-c", script}, &status);
  ASSERT_EQ(status, 0);
  CRV_IplFisheyeMaps maps;
  ASSERT_TRUE(maps.Update(25, 25, 2));
  std::istringstream values(out);
  double worst = 0;
  for (const IplImage* map : {maps.mapX, maps.mapY})
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        double expected = 1e9;
        values >> expected;
        worst = std::max(worst, std::fabs(expected - MapAt(map, x, y)));
      }
  EXPECT_LT(worst, 1e-3);
  // Column 24 lies four fifths of the way from column 20 to its exact value.
  CRV_IplFisheyeMaps exact;
  float sx = 0, sy = 0;
  exact.width = exact.height = 25;
  exact.parameter = 2;
  exact.Prepare();
  exact.MapPoint(24, 0, &sx, &sy);
  sx = std::min(sx, 24.0f);
  EXPECT_NEAR(MapAt(maps.mapX, 24, 0), MapAt(maps.mapX, 20, 0) + (sx - MapAt(maps.mapX, 20, 0)) * 4 / 5, 1e-4);
}

}  // namespace
