// The geometry kit: aspect of a rotated crop, shrinking, the relative
// rectangle's pixels and text, and the record's mappings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "imaging/record/CBitmapInfo.h"
#include "imaging/record/CDoublePoint.h"
#include "imaging/record/CPointQuad.h"
#include "imaging/record/CRelativeRect.h"

namespace {

// Checks the geometry behind cropping and rotating with small shapes whose results can be worked
// out by hand. Quads, points and relative rectangles are tested on their own first, then the
// record's mappings from a selection to crop fractions and picture pixels. Shown supplies records
// displayed at full size, so no scaling enters the expected numbers of those mappings.
constexpr double kPi = std::numbers::pi;

TEST(PictureGeometryTest, AspectForAngleKeepsBlendsAndInverts) {
  const struct {
    // The blend runs from π/6 to π/3. At π/4 it is half way, so 1.5 moves half the distance to
    // 0.6667 and gives 1.0833; 0.3 lies below the range and 1.3 above it.
    double radians;
    double expected;
  } cases[] = {
      {0.3, 1.5},                                        // nearly upright: the picture's proportions
      {1.3, 1 / 1.5},                                    // nearly on its side: the inverse
      {kPi / 4, 1.5 + (kPi / 4 - kPi / 6) * 6 / kPi * (1 / 1.5 - 1.5)},  // in between: a blend (≈ 1.0833)
      {-0.3, 1.5},                                       // negative angles fold into 0..π
      {kPi - 0.3, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radians);
    EXPECT_NEAR(CPointQuad::AspectForAngle(c.radians, 1.5), c.expected, 1e-12);
  }
  // The same angle against a written-out number, as a check on the formula in the table.
  EXPECT_NEAR(CPointQuad::AspectForAngle(kPi / 4, 1.5), 1.0833333, 1e-6);
  // An aspect of 0 comes back as 0, with no inverse taken.
  EXPECT_EQ(CPointQuad::AspectForAngle(0.3, 0), 0);
}

TEST(PictureGeometryTest, TinyAngleOnlyMakesTheBoxAxisAligned) {
  CPointQuad q;
  q.Init(10, 20, 110, 70);
  q.Rotate(0.005);
  // Copied before FitRotated changes q, so that UpdateBounds on the copy gives the expected
  // corners.
  CPointQuad box = q;
  box.UpdateBounds();
  q.FitRotated(0.005, 0, 2.0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(q.x[i], box.x[i]);
    EXPECT_DOUBLE_EQ(q.y[i], box.y[i]);
  }
}

TEST(PictureGeometryTest, ShrinkIntoFitsInsideOrFails) {
  CPointQuad outer;
  outer.Init(0, 0, 100, 100);
  CPointQuad inner;
  // 200 x 50 around the centre (50, 50). The width has to halve to fit, and the height shrinks
  // with it to 25, which puts the top at 50 - 12.5 = 37.5.
  inner.Init(-50, 25, 150, 75);
  ASSERT_EQ(inner.ShrinkInto(outer), 1);
  EXPECT_NEAR(inner.MinX(), 0, 1e-9);
  EXPECT_NEAR(inner.MaxX(), 100, 1e-9);
  EXPECT_NEAR(inner.MinY(), 37.5, 1e-9);
  // A corner whose ray from the centre runs parallel to the edge it crosses.
  CPointQuad parallel;
  parallel.Init(-20, 40, -20, 60);
  EXPECT_EQ(parallel.ShrinkInto(outer), 0);
  // A box beside the outer one would need a negative factor.
  CPointQuad beside;
  beside.Init(-30, 40, -10, 60);
  EXPECT_EQ(beside.ShrinkInto(outer), 0);
}

TEST(PictureGeometryTest, RelativeRectPixelsAndText) {
  RECT r{};
  EXPECT_EQ(CRelativeRect(0.1, 0.2, 0.9, 0.8).ToPixels(640, 480, r), 1);
  EXPECT_EQ(r.left, 64);
  EXPECT_EQ(r.top, 96);
  EXPECT_EQ(r.right, 576);
  EXPECT_EQ(r.bottom, 384);
  EXPECT_EQ(CRelativeRect(0.5, 0.2, 0.4, 0.8).ToPixels(640, 480, r), 0);
  // Left beyond right is refused, and the 576 from the call before is cleared instead of being
  // left in place.
  EXPECT_EQ(r.right, 0);

  const struct {
    const char* text;
    int result;
    CRelativeRect expected;
  } cases[] = {
      {"0.1-0.2-0.9-0.8", 1, {0.1, 0.2, 0.9, 0.8}},
      {"0.0,0.0,0.0,0.0", 0, {}},  // commas are not the separator
      {"", 0, {}},
      {"0.1-0.2-0.9", 0, {}},
      {"0.100000-0.200000-0.900000-0.800000", 1, {0.1, 0.2, 0.9, 0.8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts away from zero, so the zeros expected for refused text show that a failed parse
    // resets the box.
    CRelativeRect box(0.5, 0.5, 0.5, 0.5);
    EXPECT_EQ(box.FromText(c.text), c.result);
    EXPECT_DOUBLE_EQ(box.left, c.expected.left);
    EXPECT_DOUBLE_EQ(box.top, c.expected.top);
    EXPECT_DOUBLE_EQ(box.right, c.expected.right);
    EXPECT_DOUBLE_EQ(box.bottom, c.expected.bottom);
  }
  EXPECT_EQ(CRelativeRect(0.1, 0.2, 0.9, 0.8).ToText(), "0.100000-0.200000-0.900000-0.800000");
}

TEST(PictureGeometryTest, PointRoundTripThroughRotation) {
  CDoublePoint p(30, 40);
  p.Rotate(0.7);
  p.Rotate(-0.7);
  // Two rotations can leave the coordinates a hair off 30 and 40, so the conversion has to round;
  // cutting 29.999 down would give 29.
  const POINT back = p.ToPoint();
  EXPECT_EQ(back.x, 30);
  EXPECT_EQ(back.y, 40);
}

CBitmapInfo Shown(int width, int height) {
  CBitmapInfo info;
  // The mappings return 0 without this flag, whatever the sizes say.
  info.picturePresent = 1;
  // Picture, target and output sizes agree, so one selected pixel is one picture pixel.
  info.view.pictureWidth = width, info.view.pictureHeight = height;
  info.view.targetWidth = width, info.view.targetHeight = height;
  info.view.outputWidth = width, info.view.outputHeight = height;
  return info;
}

TEST(PictureGeometryTest, SelectionBeyondThePictureIsClamped) {
  const CBitmapInfo info = Shown(400, 300);
  double crop[4] = {}, aspect = 0;
  // The order is left, right, top, bottom for the arguments and for crop alike: -0.2 is pulled up
  // to 0 and 1.4 down to 1, while 0.5 and 0.25 pass through.
  ASSERT_EQ(info.SelectionToCrop(-0.2, 0.5, 0.25, 1.4, crop, aspect), 1);
  EXPECT_DOUBLE_EQ(crop[0], 0);
  EXPECT_NEAR(crop[1], 0.5, 1e-9);
  EXPECT_NEAR(crop[2], 0.25, 1e-9);
  EXPECT_DOUBLE_EQ(crop[3], 1);
  RECT rect{};
  ASSERT_EQ(info.SelectionToPictureRect(RECT{100, 75, 300, 150}, rect), 1);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 75);
  EXPECT_EQ(rect.right, 300);
  EXPECT_EQ(rect.bottom, 150);
  CBitmapInfo absent = info;
  // Only the flag differs from the record that worked above, so the refusals come from it alone.
  absent.picturePresent = 0;
  EXPECT_EQ(absent.SelectionToCrop(0, 1, 0, 1, crop, aspect), 0);
  EXPECT_EQ(absent.GetResultRects(rect, rect, rect), 0);
}

TEST(PictureGeometryTest, ResultRectsOfAQuarterTurn) {
  CBitmapInfo info = Shown(1000, 800);
  info.parameters.rotation = 90;
  RECT source{}, result{}, frame{};
  ASSERT_EQ(info.GetResultRects(source, result, frame), 1);
  // After a quarter turn the result is 800 x 1000, while the source rectangle keeps the unrotated
  // 1000 x 800.
  EXPECT_EQ(result.right - result.left, 800);
  EXPECT_EQ(result.bottom - result.top, 1000);
  EXPECT_EQ(source.right - source.left, 1000);
  EXPECT_EQ(source.bottom - source.top, 800);
}

}  // namespace
