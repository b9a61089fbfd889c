/*
 * Runs imaging filters in place over small made-up frames and checks pixels whose results can be
 * worked out by hand or by a reference convolution. Every effect goes through RunInGroup, which
 * makes a group current, begins it on the frame, processes, ends it and clears the current
 * pointer. That last step matters because the group is a local object and the pointer would
 * otherwise outlive it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "effects/ipl/CBlurEffect.h"
#include "effects/ipl/CIplDilate.h"
#include "effects/ipl/CIplErode.h"
#include "effects/ipl/CIplFixedFilter.h"
#include "effects/ipl/CRotate.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "tests/effects/support/ReferenceConvolution.h"

namespace {

using namespace lumira::test;

// Runs one effect over `f` inside the group, as the processor does.
void RunInGroup(CVidEff& effect, TestFrame& f) {
  CVidGroupIpl group;
  CVidGroupIpl::SetCurrent(&group);
  group.Begin(f.data(), f.size(), f.width, f.height, 0, nullptr, nullptr);
  effect.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
  group.End();
  CVidGroupIpl::SetCurrent(nullptr);
}

TestFrame Dot(int w, int h, int x, int y) {
  TestFrame f = TestFrame::Filled(w, h, 100, 100, 100);
  f.Set(x, y, 250, 250, 250);
  return f;
}

TEST(IplEffects, FixedFiltersMatchTheirKernels) {
  TestFrame source(12, 9);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x)
      source.Set(x, y, static_cast<BYTE>(x * 20), static_cast<BYTE>(y * 25), static_cast<BYTE>((x * y * 7) % 256));
  const struct {
    int filter;
    // The weights run row by row. The first kernel sums to 1 and keeps flat areas, while the
    // second sums to 0 and turns them black.
    std::vector<double> kernel;
  } cases[] = {
      {6, {1 / 16., 2 / 16., 1 / 16., 2 / 16., 4 / 16., 2 / 16., 1 / 16., 2 / 16., 1 / 16.}},
      {4, {-1, -1, -1, -1, 8, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    CIplFixedFilter filter(c.filter, CVidEffDescriptor{});
    TestFrame f = source;
    RunInGroup(filter, f);
    EXPECT_LE(LargestDifference(f, ReferenceConvolution(source, c.kernel, 3)), 1) << c.filter;
  }
}

TEST(IplEffects, MorphologyGrowsAndShrinksABrightDot) {
  CVidEffDescriptor entry;
  CIplDilate dilate(entry);
  CIplErode erode(entry);
  CEffectParamValue once;
  once.value[0] = 1;
  dilate.SetParam(&once);
  erode.SetParam(&once);
  TestFrame grown = Dot(9, 9, 4, 4);
  RunInGroup(dilate, grown);
  // (3, 5) touches the dot at (4, 4) only diagonally, so this also shows that the neighbourhood is
  // a full square and not a cross.
  EXPECT_EQ(grown.Pixel(3, 5)[0], 250) << "a neighbour takes the dot";
  EXPECT_EQ(grown.Pixel(2, 4)[0], 100) << "one iteration reaches one pixel";
  TestFrame shrunk = Dot(9, 9, 4, 4);
  RunInGroup(erode, shrunk);
  EXPECT_EQ(shrunk.Pixel(4, 4)[0], 100) << "the dot goes";
}

TEST(IplEffects, BoxBlurSpreadsADotOverFiveByFive) {
  CBlurEffect blur(CVidEffDescriptor{});
  TestFrame f = Dot(11, 11, 5, 5);
  RunInGroup(blur, f);
  // The corner of the 5 x 5 square about the dot averages 24 pixels of 100 and one of 250, which
  // is 106. Column 8 below is three away, so its window misses the dot.
  EXPECT_NEAR(f.Pixel(7, 7)[1], 100 + 150 / 25, 1);
  EXPECT_EQ(f.Pixel(8, 5)[1], 100);
}

TEST(IplEffects, RotationLeavesBlackCornersAndDeclaresItsAngle) {
  CVidEffDescriptor descriptor;
  // The mask's fourth word holds bits 96 to 127, so bit 124 is its bit 28. It must be set before
  // the effect is built from the descriptor.
  descriptor.identity = CEffectMask(0, 0, 0, 1u << (124 - 96));
  CRotate rotate(4, descriptor);
  CEffectParamValue angle;
  CString name;
  ASSERT_EQ(rotate.GetParamInfo(0, &angle, &name, nullptr), 1);
  float degrees = 0;
  std::memcpy(&degrees, angle.value, 4);
  EXPECT_EQ(angle.type, kParamFloat);
  EXPECT_EQ(degrees, 100.0f);
  TestFrame f = TestFrame::Filled(40, 10, 200, 200, 200);
  RunInGroup(rotate, f);
  // Turned by 100 degrees the 40 x 10 picture stands almost upright and covers a narrow strip
  // about the centre, leaving the far corners without a source.
  EXPECT_EQ(f.Pixel(0, 0)[0], 0);
  EXPECT_EQ(f.Pixel(39, 9)[0], 0);
  EXPECT_EQ(f.Pixel(20, 5)[0], 200) << "the centre stays covered";
}

}  // namespace
