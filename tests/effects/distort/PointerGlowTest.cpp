// The response curves and the glow they shape.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/glow/CPointerGlow.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

TEST(ResponseCurve, EachKindFollowsItsFormula) {
  const CResponseCurve falloff{CResponseCurve::kCubicFalloff, 1.0f, 0.0f, 0, 0, 0, 0};
  // The polyline runs from (0, 1) through (0.1, 0.1) and (0.9, 0.01) to (1, 0). At 0.05 it is
  // halfway down the first segment, (1 + 0.1) / 2 = 0.55, and at 0.95 halfway down the last, 0.01
  // / 2 = 0.005.
  const CResponseCurve line{CResponseCurve::kPolyline, 1.0f, 0.1f, 0.1f, 0.9f, 0.01f, 0.0f};
  const CResponseCurve bezier;  // the default
  // Every other field is 1, so the expected 0 cannot have been taken from one of them.
  const CResponseCurve unknown{2, 1, 1, 1, 1, 1, 1};
  const struct {
    const char* what;
    const CResponseCurve* curve;
    float v;
    float expected;
    // A tolerance of 0 demands the exact value. It is used where no arithmetic is expected: inputs
    // outside 0 to 1 and the unknown kind.
    float tolerance;
  } cases[] = {
      {"fall-off below 0", &falloff, -0.5f, 1.0f, 0},
      {"fall-off above 1", &falloff, 1.5f, 0.0f, 0},
      {"fall-off inside", &falloff, 0.5f, 0.125f + 3 * 0.5f * 0.25f, 1e-6f},
      {"polyline below 0", &line, -1, 1.0f, 0},
      {"polyline at 1", &line, 1, 0.0f, 0},
      {"polyline first segment", &line, 0.05f, 0.55f, 1e-6f},
      {"polyline starts a segment at x1", &line, 0.1f, 0.1f, 1e-6f},
      {"polyline middle segment", &line, 0.5f, 0.1f + 0.4f / 0.8f * (0.01f - 0.1f), 1e-6f},
      {"polyline last segment", &line, 0.95f, 0.005f, 1e-6f},
      {"Bezier below 0", &bezier, -0.1f, 1.0f, 0},
      {"Bezier above 1", &bezier, 1.1f, 0.0f, 0},
      {"Bezier at 0", &bezier, 0, 1.0f, 1e-3f},
      {"Bezier symmetric middle", &bezier, 0.5f, 0.5f, 1e-2f},
      {"unknown kind", &unknown, 0.5f, 0.0f, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.v), c.expected, c.tolerance) << c.what;
}

TEST(ResponseCurve, BezierSolvesXForTheValue) {
  // x(t) must come within 0.001 of v; y(t) then follows.
  const CResponseCurve c{CResponseCurve::kBezier, 0.0f, 0.7f, 0.2f, 0.9f, 0.6f, 1.0f};
  for (float v : {0.05f, 0.3f, 0.62f, 0.97f}) {
    // A brute-force search stands in for the solver: of 100001 evenly spaced t it keeps the one
    // whose x lies nearest to v, and takes y there.
    float best = 1e9f, yAtBest = 0;
    for (int i = 0; i <= 100000; ++i) {
      const float t = static_cast<float>(i) / 100000, u = 1 - t;
      // The end points have x = 0 and x = 1, so the u * u * u term drops out and the last term has
      // no factor.
      const float x = 3 * t * u * u * c.x1 + 3 * t * t * u * c.x2 + t * t * t;
      if (std::fabs(x - v) < best) {
        best = std::fabs(x - v);
        yAtBest = u * u * u * c.y0 + 3 * t * u * u * c.y1 + 3 * t * t * u * c.y2 + t * t * t * c.y3;
      }
    }
    EXPECT_NEAR(c.Evaluate(v), yAtBest, 0.01f) << v;
  }
}

TEST(PointerGlow, IntensityIsBrightestOnTheRaysAndAtTheCentre) {
  CPointerGlow glow;
  CGlowRequest request;
  TestFrame f(1, 1);
  request.bits = f.data();
  request.width = request.height = 1;
  // The pixels drawn do not matter, but the call must come before Intensity, which reads the
  // curves that Draw sets.
  glow.Draw(request);  // sets the drawing curves
  EXPECT_EQ(glow.Intensity(0, 0), 255);
  // Phase 0, five rays: one lies along +x; halfway between two rays is dim.
  const int onRay = glow.Intensity(10, 0);
  // Five rays stand 72 degrees apart, so pi / 5 = 36 degrees is midway. The point rounds to (8,
  // 6), which is exactly 10 from the centre like (10, 0), so the two intensities differ by angle
  // and not by distance.
  const double between = 3.14159265 / 5;
  const int offRay = glow.Intensity(static_cast<int>(std::lround(10 * std::cos(between))),
                                    static_cast<int>(std::lround(10 * std::sin(between))));
  EXPECT_GT(onRay, offRay + 20);
  EXPECT_EQ(glow.Intensity(40, 0), 0);  // beyond the radius
}

TEST(PointerGlow, DrawingIsClippedAndBlendsByMode) {
  const struct {
    const char* what;
    int additive;
    // The colour has red in bits 16 to 23. Colour 0 draws a white glow, not a black one, as the
    // first two rows expect.
    DWORD colour;
    uint8_t background;
    int centreBlue;
    int centreRed;
  } cases[] = {
      {"white added", 1, 0, 100, 255, 255},
      {"white replacing", 0, 0, 100, 255, 255},
      {"red added", 1, 0x00FF0000, 100, 100, 100 + ((255 * 255) >> 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFrame f = TestFrame::Filled(30, 20, c.background, c.background, c.background);
    // The copy must be taken before Draw, which writes into f. The padding check below reads
    // offset 90 of each row, the first byte after 30 pixels of 3 bytes.
    const TestFrame before = f;
    CPointerGlow glow;
    CGlowRequest q;
    q.bits = f.data();
    q.width = 30;
    q.height = 20;
    q.x = 2;  // near the corner: the square is clipped
    q.y = 3;
    q.colour = c.colour;
    // With radius 20 about (2, 3) the square passes the left edge and both the first and the last
    // row; its right side ends before column 22.
    q.radius = 20;
    q.additive = c.additive;
    glow.Draw(q);
    EXPECT_EQ(f.Pixel(2, 3)[0], c.centreBlue);
    // The red row works out to 100 + 254 = 354, which has to saturate at 255 instead of wrapping
    // round to 98.
    EXPECT_EQ(f.Pixel(2, 3)[2], std::min(255, c.centreRed));
    // Columns from x + R on are outside the square.
    for (int y = 0; y < 20; ++y) EXPECT_EQ(f.Pixel(22, y)[1], before.Pixel(22, y)[1]);
    // Padding stays.
    for (int y = 0; y < 20; ++y) EXPECT_EQ(f.bytes[static_cast<size_t>(y) * f.stride + 90], before.bytes[static_cast<size_t>(y) * f.stride + 90]);
  }
}

}  // namespace
