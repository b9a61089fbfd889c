/*
 * Checks the two maps that lead from a column and row of the warped output back to a position in
 * the source photo. Both are built from the same inputs, a 3000 by 2000 photo whose horizon,
 * distortion and cropping vary by test. Map counts columns from the first one kept, so a test that
 * aims at the photo's centre on a cropped map subtracts FirstColumn first. The lookup tables are
 * built before each test makes its maps.
 */
#include "libs/seamjoin/WarpMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "libs/seamjoin/LookupTables.h"
#include "libs/seamjoin/TiltWarpMap.h"

namespace seamjoin {
namespace {

WarpInputs Photo3000(double horizon = 0.5, int16_t distortion = 0, bool crop = true) {
  WarpInputs in;
  in.width = 3000;
  in.height = 2000;
  in.horizon = horizon;
  in.distortion = distortion;
  in.crop = crop;
  return in;
}

class WarpMaps : public ::testing::Test {
 protected:
  void SetUp() override { BuildLookupTables(); }
};

TEST_F(WarpMaps, FocalLengthFromTheFrameFormat) {
  EXPECT_NEAR(WarpMap(Photo3000()).FocalPixels(), 3333.3, 0.05);
  EXPECT_NEAR(TiltWarpMap(Photo3000(), 0, nullptr).FocalPixels(), 3333.3, 0.05);
  WarpInputs noFrame = Photo3000();
  noFrame.frameWidthMm = 0;
  noFrame.frameHeightMm = 0;
  // With both frame sides 0 the divisor is held at 1, which leaves 40 * 3605.55, about 144222,
  // instead of a division by zero.
  EXPECT_NEAR(WarpMap(noFrame).FocalPixels(), 40 * std::hypot(3000.0, 2000.0), 1e-6) << "diagonal at least 1 mm";
}

TEST_F(WarpMaps, CropKeepsOnlyColumnsWithASource) {
  const WarpMap cropped(Photo3000());
  EXPECT_LT(cropped.OutWidth(), 3000);
  EXPECT_GT(cropped.OutWidth(), 2500);
  // Without cropping, output column 0 stays although it points outside the photo: on the middle
  // row it maps to about -144.9.
  const WarpMap whole(Photo3000(0.5, 0, false));
  EXPECT_EQ(whole.OutWidth(), 3000);
  EXPECT_EQ(whole.FirstColumn(), 0);
  // The first and last kept columns reach into the source.
  double sx = 0, sy = 0;
  cropped.Map(1, 1000, sx, sy);
  EXPECT_GE(sx, 0);
  cropped.Map(cropped.OutWidth() - 1, 1000, sx, sy);
  EXPECT_LT(sx, 3000);
  EXPECT_EQ(TiltWarpMap(Photo3000(0.5, 0, false), 0, nullptr).OutWidth(), 3000);
}

// The cylinder maps without tilt or distortion have closed inverses; a grid
// of warped points mapped to the source and back lands where it started.
TEST_F(WarpMaps, MapAndInverseReturnToTheGrid) {
  const WarpMap warp(Photo3000(0.5, 0, false));
  const TiltWarpMap tilt(Photo3000(0.5, 0, false), 0, nullptr);
  const double f = warp.FocalPixels();
  for (double x = 0; x < 3000; x += 250) {
    for (double y = 0; y < 2000; y += 250) {
      double sx = 0, sy = 0;
      warp.Map(x, y, sx, sy);
      const double X = sx - 1500;
      // Undoes X = dx * hypot(dx, f) / f. Squared, that is a quadratic in dx * dx whose positive
      // root is taken here; copysign restores the side of the centre that squaring lost. For x =
      // 0, dx is -1500 and X about -1644.9.
      const double dx = std::copysign(std::sqrt((-f * f + std::sqrt(f * f * f * f + 4 * f * f * X * X)) / 2), X);
      const double dy = (sy - 1000) * f / std::hypot(X, f);
      EXPECT_NEAR(dx + 1500, x, 0.01);
      EXPECT_NEAR(dy + 1000, y, 0.01);

      tilt.Map(x, y, sx, sy);
      // This map spreads columns by the tangent of the angle dx / f, so the arctangent undoes it;
      // the rows scale as in the first map.
      const double tx = f * std::atan((sx - 1500) / f);
      const double ty = (sy - 1000) * f / std::hypot(sx - 1500, f);
      EXPECT_NEAR(tx + 1500, x, 0.01);
      EXPECT_NEAR(ty + 1000, y, 0.01);
    }
  }
}

TEST_F(WarpMaps, HorizonOffTheMiddleTiltsTheSecondMap) {
  EXPECT_FALSE(TiltWarpMap(Photo3000(0.5), 0, nullptr).TiltOn());
  const TiltWarpMap tilted(Photo3000(0.3), 0, nullptr);
  ASSERT_TRUE(tilted.TiltOn());
  // The horizon lies (0.5 - 0.3) * 2000 = 400 rows off the middle, so the angle is atan(400 /
  // 3333.3), about 0.119 radians.
  EXPECT_NEAR(tilted.Tilt(), std::atan(0.2 * 2000 / tilted.FocalPixels()), 1e-12);
  // The horizon row's centre stays where it was.
  double sx = 0, sy = 0;
  tilted.Map(1500 - tilted.FirstColumn(), 0.3 * 2000, sx, sy);
  EXPECT_NEAR(sx, 1500, 0.01);
  EXPECT_NEAR(sy, 600, 0.01);
}

TEST_F(WarpMaps, DistortionCentreMapsToItself) {
  for (int16_t distortion : {-30, 40}) {
    const WarpMap warp(Photo3000(0.5, distortion));
    double sx = 0, sy = 0;
    warp.Map(1500 - warp.FirstColumn(), 1000, sx, sy);
    EXPECT_NEAR(sx, 1500, 1e-9) << distortion;
    EXPECT_NEAR(sy, 1000, 1e-9) << distortion;
    // Off the centre, barrel and pincushion values move a corner apart.
    double bx = 0, by = 0, px = 0, py = 0;
    // The undistorted map gives the reference position for the same output point.
    WarpMap(Photo3000(0.5, 0)).Map(100, 100, px, py);
    warp.Map(100, 100, bx, by);
    EXPECT_GT(std::abs(bx - px) + std::abs(by - py), 1.0) << distortion;
  }
}

}  // namespace
}  // namespace seamjoin
