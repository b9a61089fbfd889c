// The two-frame pixel operations: the fade mix, the relief, the clipped
// weighted copy and the copy without black.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/core/CFadeMix.h"
#include "effects/mix/CRectBlender.h"
#include "effects/mix/CReliefEff.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

// Checks CFadeMix byte by byte against plain integer formulas, so a change in rounding shows at
// once. Even full weight loses a little: 250 * 255 / 256 gives 249.
TEST(CFadeMix, WeighsBothFramesAndAddsWhenAsked) {
  const TestFrame target = TestFrame::Pattern(3, 3), other = TestFrame::Filled(3, 3, 250, 10, 128);
  struct Case {
    const char* what;
    CFadeMix mix;
    int (*expect)(int t, int o);
  };
  // For two given weights their sum decides: 100 + 50 stays under 256 and cannot overflow a byte,
  // while 200 + 200 can, so 213 and 250 end at 255 instead of 361. In the 77 case the first byte
  // pair, 3 and 250, gives 0 + 173; dividing the joint sum once would give 174.
  const Case cases[] = {
      {"256 is 0: the other frame x 255 / 256", CFadeMix(256), [](int, int o) { return o * 255 / 256; }},
      {"0", CFadeMix(0), [](int, int o) { return o * 255 / 256; }},
      {"255: the target x 255 / 256", CFadeMix(255), [](int t, int) { return t * 255 / 256; }},
      {"each term cut on its own", CFadeMix(77), [](int t, int o) { return t * 77 / 256 + o * 178 / 256; }},
      {"given weights below 256 keep the plain blend", CFadeMix(100, 50),
       [](int t, int o) { return t * 100 / 256 + o * 50 / 256; }},
      {"given weights of 256 or more add, up to 255", CFadeMix(200, 200),
       [](int t, int o) { return std::min(255, (t * 200 + o * 200) / 256); }},
  };
  for (const Case& c : cases) {
    TestFrame out = target;
    // Mix writes its result into the first frame, hence the copy. TestFrame::data() is non-const,
    // so the const frame hands over bytes.data().
    c.mix.Mix(out.data(), other.bytes.data(), 3, 3);
    // Runs over the padding too: 3 pixels fill 9 bytes of a 12-byte row, and the 3 spare bytes
    // must come out blended like the rest.
    for (size_t i = 0; i < out.bytes.size(); ++i)
      ASSERT_EQ(out.bytes[i], c.expect(target.bytes[i], other.bytes[i])) << c.what << ", byte " << i;
  }
}

TEST(CReliefEff, RadiusZeroLightsEveryPixelAndALargeOneKeepsTheTarget) {
  // A flat source: no gradient but at each row's first pixel.
  const TestFrame target = TestFrame::Filled(3, 3, 10, 10, 10);
  {
    TestFrame out = target;
    TestFrame source = TestFrame::Filled(3, 3, 40, 40, 40);
    CReliefEff(0, 2, 2, 1).Apply(out.data(), source.data(), 3, 3);
    for (int y = 0; y < 2; ++y) {
      // Half the source added to the target; the first pixel's jump from
      // the row start (120) also brightens it by 120 >> 2.
      EXPECT_EQ(out.Pixel(0, y)[0], 10 + 20 + 30) << y;
      EXPECT_EQ(out.Pixel(1, y)[1], 10 + 20) << y;
      EXPECT_EQ(out.Pixel(2, y)[2], 10 + 20) << y;
    }
    // Lighting a pixel also takes the next memory row (h in the falling gradient test), so row 2
    // of 3 has nothing to compare with.
    EXPECT_EQ(out.Pixel(1, 2)[0], 10) << "the last row stays";
  }
  {
    TestFrame out = TestFrame::Pattern(3, 3);
    const TestFrame before = out;
    TestFrame source = TestFrame::Pattern(3, 3);
    CReliefEff(1000, 2, 2, 1).Apply(out.data(), source.data(), 3, 3);
    EXPECT_EQ(out.bytes, before.bytes);
  }
}

TEST(CReliefEff, DarkensWhereTheGradientFalls) {
  // Each row darker than the one above it and than the pixel to its left.
  TestFrame source(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Runs from 200 down to 60 at (2, 2), so the cast to a byte loses nothing.
      const auto v = static_cast<uint8_t>(200 - 60 * y - 10 * x);
      source.Set(x, y, v, v, v);
    }
  TestFrame out = TestFrame::Filled(3, 3, 100, 100, 100);
  // h comes from row y + 1: 200 - 60 - 10 = 130 at (1, 1). 210 >> 2 takes 52 off the target's 100
  // and leaves 48.
  CReliefEff(0, 2, 2, 15).Apply(out.data(), source.data(), 3, 3);
  // Pixel (1, 0): h = 3 * 130, the left h = 3 * 140, g = 3 * 190: dx = -30,
  // dy = -180: darkened by 210 >> 2, the target shifted away clamped.
  EXPECT_EQ(out.Pixel(1, 0)[0], 100 - (210 >> 2));
}

TEST(CRectBlender, BlendsCopiesAndClips) {
  struct Case {
    const char* what;
    int a;
    RECT rectangle;
    int sourceX, sourceY;
    // Expected byte of target pixel (x, y) from target t and the source
    // pixel s that lands there, or -1 for "unchanged".
    int (*expect)(int x, int y, int t, int s);
  };
  const Case cases[] = {
      {"a 251 copies", 251, {0, 0, 4, 4}, 0, 0, [](int, int, int, int s) { return s; }},
      {"a 128 blends half and half", 128, {0, 0, 4, 4}, 0, 0, [](int, int, int t, int s) { return (s * 128 + t * 128) / 256; }},
      {"a 0 weighs nothing: black", 0, {0, 0, 4, 4}, 0, 0, [](int, int, int, int) { return 0; }},
      {"a rectangle past the target is clipped", 251, {2, 2, 10, 10}, 0, 0,
       [](int x, int y, int t, int s) { return x >= 2 && y >= 2 ? s : t; }},
      {"a source point off the source is clipped", 251, {0, 0, 4, 4}, -2, 0,
       [](int x, int, int t, int s) { return x >= 2 ? s : t; }},
      {"an empty rectangle does nothing", 251, {1, 1, 1, 3}, 0, 0, [](int, int, int t, int) { return t; }},
  };
  const TestFrame source = TestFrame::Pattern(4, 4);
  for (const Case& c : cases) {
    TestFrame target = TestFrame::Filled(4, 4, 90, 90, 90);
    const TestFrame before = target;
    CRectBlender blender;
    blender.SetBlendAlpha(c.a);
    blender.BlendRect(target.data(), 4, 4, source.bytes.data(), 4, 4, c.rectangle, c.sourceX, c.sourceY);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Walks back from a target pixel to the source pixel that lands on it: with the rectangle
        // at (2, 2), target (3, 2) takes source (1, 0); with sourceX -2, target (1, 0) asks for
        // column -1, which does not exist.
        const int sx = x - c.rectangle.left + c.sourceX, sy = y - c.rectangle.top + c.sourceY;
        const bool inSource = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
        // No byte equals -1, so a case that expects a source pixel where there is none fails
        // instead of matching by chance.
        const int s = inSource ? source.Pixel(sx, sy)[0] : -1;
        EXPECT_EQ(target.Pixel(x, y)[0], c.expect(x, y, before.Pixel(x, y)[0], s)) << c.what << " at " << x << "," << y;
      }
  }
}

TEST(CRectBlender, WeightsGivenBothBlendWhileTheTargetWeighsAboveNine) {
  TestFrame target = TestFrame::Filled(2, 2, 100, 100, 100);
  const TestFrame source = TestFrame::Filled(2, 2, 200, 200, 200);
  CRectBlender blender;
  // Source weight first, then target weight: (51000 + 1000) / 256 = 203.
  blender.SetWeights(255, 10);
  blender.BlendRect(target.data(), 2, 2, source.bytes.data(), 2, 2, RECT{0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(target.Pixel(0, 0)[0], (200 * 255 + 100 * 10) / 256);
  // The target holds 203 by now. Blending again at weight 9 would give 206, so 200 shows a plain
  // copy.
  blender.SetWeights(255, 9);
  blender.BlendRect(target.data(), 2, 2, source.bytes.data(), 2, 2, RECT{0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(target.Pixel(1, 1)[0], 200) << "copied";
  blender.SetWeights(255, 255);
  target = TestFrame::Filled(2, 2, 255, 255, 255);
  // The sum is 130050 / 256 = 508, which a bare cast to a byte would turn into 252.
  blender.BlendRect(target.data(), 2, 2, source.bytes.data(), 2, 2, RECT{0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(target.Pixel(0, 1)[2], 255) << "an overflowing sum saturates";
}

TEST(CopyBrightPixels, LeavesOutNearBlackPixels) {
  TestFrame source(2, 1);
  // Both pixels have 4 as their largest byte, so what separates them is the sum: 11 is copied, 10
  // is left out.
  source.Set(0, 0, 4, 4, 3);  // sum 11
  source.Set(1, 0, 3, 3, 4);  // sum 10
  TestFrame target = TestFrame::Filled(2, 1, 77, 77, 77);
  CopyBrightPixels(target.data(), 2, 1, source.bytes.data(), 2, 1, RECT{0, 0, 2, 1}, 0, 0);
  EXPECT_EQ(std::vector<int>(target.Pixel(0, 0), target.Pixel(0, 0) + 3), (std::vector<int>{4, 4, 3}));
  EXPECT_EQ(std::vector<int>(target.Pixel(1, 0), target.Pixel(1, 0) + 3), (std::vector<int>{77, 77, 77}));
}

}  // namespace
