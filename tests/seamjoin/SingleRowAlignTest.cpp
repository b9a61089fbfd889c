#include "seamjoin/SingleRowAlign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "seamjoin/LookupTables.h"
#include "seamjoin/OverlapMetrics.h"
#include "seamjoin/PanoImage.h"
#include "seamjoin/PanoSettings.h"

namespace seamjoin {
namespace {

// A scene with structure at several scales, as a photograph has.
uint8_t Scene(int x, int y, int c) {
  uint32_t h = static_cast<uint32_t>(x / 3) * 73856093u ^ static_cast<uint32_t>(y / 3) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  const double noise = static_cast<double>((h >> 8) & 0x3F) - 32;
  const double v = 120 + 50 * std::sin(x * 0.021 + c) * std::cos(y * 0.017) + 30 * std::sin(x * 0.11 - y * 0.07) + noise;
  return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

void Window(PanoImage& image, int left, int top) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (int c = 0; c < 3; ++c) image.GetRow(y)[x * 4 + c] = Scene(left + x, top + y, c);
}

TEST(SingleRowAlign, FindsTheOverlapOfTwoCropsOfOnePicture) {
  BuildGammaCompareTable();
  Settings() = PanoSettings();
  struct Case {
    int rightLeft, rightTop;
    int overlap, offset;
  } cases[] = {
      {300, 7, 300, 7},
      {350, -12, 250, -12},
  };
  for (const Case& c : cases) {
    PanoImage left(600, 400, 4), right(600, 400, 4);
    Window(left, 0, 50);
    Window(right, c.rightLeft, 50 + c.rightTop);
    ASSERT_TRUE(FindPairOverlap(left, right));
    EXPECT_NEAR(right.overlapWidth, c.overlap, 2) << c.rightLeft;
    EXPECT_NEAR(right.verticalOffset, c.offset, 1) << c.rightLeft;
    EXPECT_TRUE(right.aligned);
  }
}

TEST(SingleRowAlign, RunWithoutProjectionKeepsTheRectanglesAndAlignsEachPair) {
  BuildGammaCompareTable();
  BuildLookupTables();
  Settings() = PanoSettings();
  PanoImage a(400, 300, 4), b(400, 300, 4), c(400, 300, 4);
  Window(a, 0, 0);
  Window(b, 250, 4);
  Window(c, 500, 0);
  LensSettings lens = LensSettings::FromSettings(Settings());
  lens.noProjection = true;
  SingleRowAlign align;
  align.Configure(false, &lens, true, false, nullptr);
  ASSERT_TRUE(align.Run({&a, &b, &c}));
  EXPECT_DOUBLE_EQ(a.outline[2].x, 399);
  EXPECT_NEAR(b.overlapWidth, 150, 2);
  EXPECT_NEAR(b.verticalOffset, 4, 1);
  EXPECT_NEAR(c.overlapWidth, 150, 2);
  EXPECT_NEAR(c.verticalOffset, -4, 1);
}

}  // namespace
}  // namespace seamjoin
