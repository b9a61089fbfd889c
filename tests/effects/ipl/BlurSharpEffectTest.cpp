/*
 * Checks a filter that sharpens for positive strengths and blurs for negative ones, first by the
 * kernel weights it derives and then by the frames it produces. The expected frames come from a
 * plain convolution with those same weights, so the weight test carries the proof that the weights
 * themselves are right. The effect works on the image header of the current CVidGroupIpl, so the
 * group is made current and begun on the frame before Process, and the current pointer is cleared
 * before the group leaves scope.
 */
#include <gtest/gtest.h>

#include "effects/ipl/CBlurSharpEffect.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "tests/effects/support/ReferenceConvolution.h"

namespace {

using namespace lumira::test;

TEST(BlurSharpKernel, WeightsFollowTheStrength) {
  const struct {
    int strength;
    int side;
    // For -8191 the neighbours weigh 8191 / 8192 = 0.999878 against a centre of 1, and dividing by
    // the total, 1 + 8 * 0.999878 = 8.99902, brings the sum to 1.
    double border, centre;  // corner cell and centre
    const char* what;
  } cases[] = {
      {0, 3, 0, 1, "identity"},
      {16384, 3, -0.5, 5, "half sharpening"},
      {-8191, 3, 0.999878 / 8.99902, 1 / 8.99902, "nearly a box"},
      {-8192, 3, 0, 1, "the fraction restarts: identity again"},
      {-32768, 9, 0, 1.0 / 49, "strongest blur: 9 x 9 with a zero rim"},
      {99999, 3, -0.999969, 1 + 8 * 0.999969, "clamped to 32767"},
  };
  for (const auto& c : cases) {
    int side = 0;
    const std::vector<double> w = CBlurSharpEffect::KernelWeights(c.strength, &side);
    // The centre index below is computed from side, so a wrong side has to end the test first.
    ASSERT_EQ(side, c.side) << c.what;
    EXPECT_NEAR(w[0], c.border, 1e-4) << c.what;
    EXPECT_NEAR(w[static_cast<size_t>(side / 2) * side + side / 2], c.centre, 1e-4) << c.what;
    double sum = 0;
    for (double v : w) sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-9) << c.what << ": flat areas keep their level";
  }
}

TEST(BlurSharpEffect, FrameMatchesAReferenceConvolution) {
  TestFrame source(23, 17);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x)
      source.Set(x, y, static_cast<BYTE>((x * 40) % 256), static_cast<BYTE>((y * 30 + x * x) % 256),
                 static_cast<BYTE>(x > 11 ? 230 : 20));
  CVidGroupIpl group;
  CVidGroupIpl::SetCurrent(&group);
  for (int strength : {0, 16384, 30000, -8191, -20000, -32768}) {
    CBlurSharpEffect effect(CVidEffDescriptor{});
    CEffectParamValue value;
    value.type = kParamInt;
    // A negative strength travels as its two's complement bits in the unsigned word.
    value.value[0] = static_cast<uint32_t>(strength);
    effect.SetParam(&value);
    // Process changes the frame in place, so each strength starts from a new copy.
    TestFrame f = source;
    group.Begin(f.data(), f.size(), f.width, f.height, 0, nullptr, nullptr);
    effect.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
    group.End();
    int side = 0;
    const std::vector<double> kernel = CBlurSharpEffect::KernelWeights(strength, &side);
    EXPECT_LE(LargestDifference(f, ReferenceConvolution(source, kernel, side)), 1) << strength;
    // Strength 0 gets no rounding allowance: the bytes, padding included, must be unchanged.
    if (strength == 0) EXPECT_EQ(f.bytes, source.bytes);
  }
  CVidGroupIpl::SetCurrent(nullptr);
}

TEST(BlurSharpEffect, WithoutAFrameHeaderTheFrameStays) {
  CBlurSharpEffect effect(CVidEffDescriptor{});
  CVidGroupIpl group;
  CVidGroupIpl::SetCurrent(&group);
  TestFrame f = TestFrame::Pattern(4, 4);
  const TestFrame before = f;
  // A frame shorter than its rows gets no header.
  group.Begin(f.data(), f.size() - 1, f.width, f.height, 0, nullptr, nullptr);
  EXPECT_EQ(group.GetImage(), nullptr);
  effect.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
  EXPECT_EQ(f.bytes, before.bytes);
  CVidGroupIpl::SetCurrent(nullptr);
}

}  // namespace
