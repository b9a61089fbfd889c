/*
 * Checks the hue, saturation and brightness effect by its visible results, either through the
 * constructor's settings or through SetParam. Hue is a 16-bit turn, so 65536 would be a full
 * circle, and saturation runs down to -32768 for none at all. Expected values allow small
 * differences where the effect converts to hue and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "effects/colour/CHSVEffect.h"
#include "effects/core/CVidParam.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

// Gives the three channels different slopes, so that neighbouring pixels differ in hue as well as
// in brightness. The casts wrap values past 255.
TestFrame Colourful(int w, int h) {
  TestFrame f(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.Set(x, y, static_cast<BYTE>(x * 37 + y * 11), static_cast<BYTE>(x * 13 + y * 29 + 50),
            static_cast<BYTE>(200 - x * 5 - y * 3));
  return f;
}

// Sets the four parameters by id, 0 to 3 in the order of the arguments. The last is a switch and
// needs the bool type.
void SetParams(CHSVEffect& effect, int hue, int saturation, int brightness, int colourise) {
  const int values[] = {hue, saturation, brightness, colourise};
  for (int id = 0; id < 4; ++id) {
    CEffectParamValue v;
    v.id = id;
    v.type = id == 3 ? kParamBool : kParamInt;
    v.value[0] = static_cast<uint32_t>(values[id]);
    effect.SetParam(&v);
  }
}

TEST(HsvEffect, NeutralSettingsKeepEveryPixelUpToRounding) {
  CHSVEffect hsv(0, 0, 0, 0, CVidEffDescriptor{});
  TestFrame f = Colourful(16, 16);
  const TestFrame before = f;
  hsv.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
  int worst = 0;
  // Runs over the raw bytes, so padding is held to the same limit as the pixels.
  for (size_t i = 0; i < f.bytes.size(); ++i) worst = std::max(worst, std::abs(f.bytes[i] - before.bytes[i]));
  EXPECT_LE(worst, 2);
}

TEST(HsvEffect, FullDesaturationGivesGreyAtTheBrightestChannel) {
  CHSVEffect hsv(0, 0, 0, 0, CVidEffDescriptor{});
  SetParams(hsv, 0, -32768, 0, 0);
  TestFrame f = Colourful(8, 8);
  const TestFrame before = f;
  hsv.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const BYTE* b = before.Pixel(x, y);
      // Without saturation the three channels rise to the largest of them, not to their average:
      // (10, 20, 200) becomes 200 throughout.
      const BYTE max = std::max({b[0], b[1], b[2]});
      const BYTE* p = f.Pixel(x, y);
      ASSERT_TRUE(p[0] == max && p[1] == max && p[2] == max) << x << "," << y;
    }
}

TEST(HsvEffect, HueTurnsAndColouringReplaces) {
  // A third of a turn is 65536 / 3, rounded up to 21846. In the last case the hue is set and not
  // added: added to blue it would give red.
  const struct {
    int hue, colourise;
    BYTE in[3];   // blue, green, red
    BYTE out[3];  // within 1
    const char* what;
  } cases[] = {
      {21846, 0, {0, 0, 200}, {0, 200, 0}, "red turned a third becomes green"},
      {43691, 0, {0, 0, 200}, {200, 0, 0}, "two thirds: blue"},
      {21846, 1, {200, 0, 0}, {0, 200, 0}, "colouring blue with a third: green"},
  };
  for (const auto& c : cases) {
    CHSVEffect hsv(c.hue, 0, 0, c.colourise, CVidEffDescriptor{});
    TestFrame f = TestFrame::Filled(2, 1, c.in[0], c.in[1], c.in[2]);
    hsv.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(f.Pixel(1, 0)[k], c.out[k], 1) << c.what << " channel " << k;
  }
}

TEST(HsvEffect, RegionChangesOnlyTheCentredBlock) {
  CHSVEffect hsv(0, 0, 0, 0, CVidEffDescriptor{});
  SetParams(hsv, 0, -32768, 0, 0);
  TestFrame f = TestFrame::Filled(320, 240, 10, 20, 200);
  CVidParam analysis;
  analysis.SetEffectRegion(RECT{0, 0, 100, 50});
  hsv.Process(f.data(), f.size(), f.width, f.height, 0, &analysis);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      // A block of 100 by 50 centred in 320 by 240 starts at x = (320 - 100) / 2 = 110 and y =
      // (240 - 50) / 2 = 95, and ends at 209 and 144. Inside it blue rises from 10 to the level of
      // red, 200.
      const bool inside = y >= 95 && y <= 144 && x >= 110 && x <= 209;
      ASSERT_EQ(f.Pixel(x, y)[0], inside ? 200 : 10) << x << "," << y;
    }
}

}  // namespace
