// The fire effect: ignition, rising heat, burning down and painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "effects/fire/CFireEffect.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

TEST(FireEffect, IntensityAndDecayFollowTheirCurves) {
  const struct {
    int heat;
    int intensity;
  } cases[] = {
      {0, 0},            // no heat, no flame
      {140, 255},        // the hot point is the brightest
      {268, 255 / 2},    // q = 1 above the hot point
      {70, 255 / 2},     // q = -1 below it
      {1, 255 * 4900 / (4900 + 139 * 139 * 4 / 4)},
  };
  for (const auto& c : cases) EXPECT_NEAR(CFireEffect::IntensityOf(c.heat, 140), c.intensity, 1) << c.heat;
  CFireEffect fire(2, CVidEffDescriptor{});
  EXPECT_EQ(fire.DecayAt(0), 10);
  EXPECT_EQ(fire.DecayAt(32767), 7);
}

TEST(FireEffect, BlueIgnitesRisesAndDiesOut) {
  CFireEffect fire(2, CVidEffDescriptor{});
  // A blue bar along the bottom rows (memory rows 0-3) of a grey frame.
  const auto frameWithBar = [] {
    TestFrame f = TestFrame::Filled(40, 30, 0, 60, 60);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 40; ++x) f.Set(x, y, 250, 0, 0);
    return f;
  };
  TestFrame f = frameWithBar();
  fire.Process(f.data(), f.size(), 40, 30, 0, nullptr);
  EXPECT_EQ(fire.GetColumns(), 20);
  EXPECT_EQ(fire.GetRows(), 15);
  for (int i = 0; i < 3; ++i) {
    f = frameWithBar();
    fire.Process(f.data(), f.size(), 40, 30, 0, nullptr);
  }
  // The heat rises two cells a frame: flames stand above the bar.
  const std::vector<BYTE>& intensity = fire.GetIntensity();
  int hotRowsAbove = 0;
  for (int r = 3; r < fire.GetRows(); ++r)
    if (*std::max_element(intensity.begin() + r * 20, intensity.begin() + (r + 1) * 20) >= 40) ++hotRowsAbove;
  EXPECT_GT(hotRowsAbove, 0);
  // Painted where hot, with the fire palette; grey pixels elsewhere keep.
  int painted = 0;
  for (int y = 8; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if (f.Pixel(x, y)[0] != 0 || f.Pixel(x, y)[1] != 60) ++painted;
  EXPECT_GT(painted, 0);

  // Without blue nothing ignites: the flames die within a few frames.
  for (int i = 0; i < 30; ++i) {
    TestFrame grey = TestFrame::Filled(40, 30, 0, 60, 60);
    fire.Process(grey.data(), grey.size(), 40, 30, 0, nullptr);
  }
  EXPECT_EQ(*std::max_element(fire.GetHeat().begin(), fire.GetHeat().end()), 0);
  TestFrame grey = TestFrame::Filled(40, 30, 0, 60, 60);
  const TestFrame before = grey;
  fire.Process(grey.data(), grey.size(), 40, 30, 0, nullptr);
  EXPECT_EQ(grey.bytes, before.bytes);
}

TEST(FireEffect, AdaptiveDetectionSteersItsThreshold) {
  CFireEffect fire(1, CVidEffDescriptor{});
  CEffectParamValue adaptive;
  adaptive.id = 0;
  adaptive.value[0] = 4;  // pixels whose sum lies below the threshold ignite
  fire.SetParam(&adaptive);
  // No pixel is below 128 in a light frame: the threshold rises by 20.
  TestFrame light = TestFrame::Filled(20, 10, 200, 200, 200);
  fire.Process(light.data(), light.size(), 20, 10, 0, nullptr);
  EXPECT_EQ(fire.GetIgnitionThreshold(), 148);
}

}  // namespace
