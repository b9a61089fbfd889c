#include "mainwnd/window/PictureZoomStep.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureZoomStep, StepsByOnePointThreeBetweenATenthAndTenTimes) {
  const struct {
    double factor;
    int steps;
    double expected;
  } cases[] = {
      {1.0, 1, 1.3},        {1.3, -1, 1.0},       {2.0, 2, 2.0 * 1.69},
      {0.0, 1, 1.3},        // a fitted picture steps from its pixel size
      {-1.0, -1, 1 / 1.3},  // as does an unknown factor
      {9.0, 1, 10.0},       {10.0, 5, 10.0},      // never above ten times
      {0.12, -1, 0.1},      {0.1, -3, 0.1},       // never below a tenth
      {0.05, 1, 0.1},       {50.0, -1, 10.0},     // a factor from elsewhere comes into the range
  };
  for (const auto& c : cases)
    EXPECT_NEAR(picturezoom_step::Step(c.factor, c.steps), c.expected, 1e-9) << c.factor << " by " << c.steps;
}

TEST(PictureZoomStep, TheSliderShowsTheZoomOverItsLogarithm) {
  const struct {
    double factor;
    int position;
  } cases[] = {
      {0.1, 0},   {1.0, 500}, {10.0, 1000}, {1.3, 557},  // one "+" from 1:1
      {0.5, 349}, {2.0, 651},                            // 1:2 and 2:1 lie evenly about the middle
      {0.0, 500},                                        // a fitted picture shows as 1:1
      {0.01, 0},  {100.0, 1000},                         // the ends hold a factor from elsewhere
  };
  for (const auto& c : cases) EXPECT_EQ(picturezoom_step::SliderPosition(c.factor), c.position) << c.factor;
}

}  // namespace
