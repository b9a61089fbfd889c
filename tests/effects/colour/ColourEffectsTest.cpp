/*
 * Runs the additive, subtractive and channel colour effects on small filled frames and compares
 * the bytes with values worked out by hand. Process is called directly, with no analysis object.
 */
#include <gtest/gtest.h>

#include "effects/colour/CColorEnh.h"
#include "effects/colour/CFarbFade.h"
#include "effects/colour/CFarbKanal.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

// The step is added or taken away with a stop at the ends of a byte: 240 + 30 gives 255 and 30 -
// 40 gives 0. A frame one pixel wide has three colour bytes per row, so the fourth is padding.
TEST(ColourEffects, FadeAndEnhanceSaturateEveryByteIncludingPadding) {
  CColorEnh enhance(30, CVidEffDescriptor{});
  CFarbFade fade(CVidEffDescriptor{}, 40);
  const struct {
    CVidEff* effect;
    BYTE in, out;
  } cases[] = {
      {&enhance, 240, 255}, {&enhance, 10, 40}, {&enhance, 255, 255},
      {&fade, 30, 0},       {&fade, 200, 160},  {&fade, 40, 0},
  };
  for (const auto& c : cases) {
    TestFrame f = TestFrame::Filled(1, 2, c.in, c.in, c.in);
    for (BYTE& b : f.bytes) b = c.in;  // the padding byte too
    c.effect->Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
    for (BYTE b : f.bytes) ASSERT_EQ(b, c.out) << int(c.in);
  }
}

TEST(ColourEffects, ChannelKeepsOneColour) {
  const struct {
    int mode;
    BYTE blue, green, red;
  } cases[] = {
      {0, 0, 0, 30},   // red remains
      {1, 10, 0, 0},   // blue remains
      {2, 0, 20, 0},   // green remains
      {3, 10, 20, 30}, // unknown mode: nothing
  };
  for (const auto& c : cases) {
    CFarbKanal channel(c.mode, CVidEffDescriptor{});
    TestFrame f = TestFrame::Filled(3, 3, 10, 20, 30);
    channel.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
    // The last pixel, which a loop that stops early would miss.
    const BYTE* p = f.Pixel(2, 2);
    EXPECT_EQ(p[0], c.blue) << c.mode;
    EXPECT_EQ(p[1], c.green) << c.mode;
    EXPECT_EQ(p[2], c.red) << c.mode;
  }
}

}  // namespace
