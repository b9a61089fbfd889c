/*
 * Checks the parts of a lens search by the values they produce: the order of photo pairs, the
 * focal range, the phases of LensSearchSteps and the shading grid. A phase starts with a Begin
 * call; then the getters and Next take turns until InRange turns false. One object runs several
 * phases in a row, so a Begin call has to replace what the phase before it left.
 */
#include "libs/seamjoin/LensSearchSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace seamjoin {
namespace {

// Runs the phase already begun to its end, so the caller has to begin another before calling
// again. The limit of 100 turns a phase that never ends into a wrong count instead of a hang.
std::vector<double> Focals(LensSearchSteps& steps, double best = 40) {
  std::vector<double> focals;
  for (; steps.InRange() && focals.size() < 100; steps.Next(best)) focals.push_back(steps.focal());
  return focals;
}

// Six photos have the pairs 0 to 4: the order starts at 2 and alternates above and below it, 3, 1,
// 4, 0.
TEST(LensSearchSteps, LensPairsFromTheMiddleOutwards) {
  struct Case {
    int photos;
    std::vector<int> order;
  } cases[] = {
      {2, {0}},              // the only pair, no further candidate
      {3, {1}},              // pair 2 does not exist: the search ends there
      {6, {2, 3, 1, 4, 0}},  // the alignment tries n / 3 + 1 = 3 of them at most
      {1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LensPairOrder(c.photos), c.order) << c.photos << " photos";
}

TEST(LensSearchSteps, FocalRangeFollowsModeAndHorizon) {
  struct Case {
    const char* what;
    int mode;
    // Half the width of the range in mode 1: 10 % of 50 mm is 5 mm, hence 45 to 55.
    int rangePercent;
    double focal;
    double horizon;
    bool spherical;
    double lower, upper, start;
  } cases[] = {
      {"free, horizon in the middle", 0, 0, 40, 0.5, false, 28, 60, 40},
      {"a horizon of 0.3 raises the lower bound", 0, 0, 40, 0.3, false, 34, 60, 40},
      {"spherical rows keep 28 mm", 0, 0, 40, 0.3, true, 28, 60, 40},
      {"within 10 % of 50 mm", 1, 10, 50, 0.5, false, 45, 55, 50},
      {"fixed above 60 mm is lowered to 60", 2, 0, 70, 0.5, false, 60, 60, 60},
      {"fixed below the bound is raised to it", 2, 0, 20, 0.5, false, 28, 28, 28},
  };
  for (const Case& c : cases) {
    LensSettings lens;
    lens.mode = c.mode;
    lens.rangePercent = c.rangePercent;
    lens.focalLength = c.focal;
    lens.horizon = c.horizon;
    lens.sphericalVertical = c.spherical;
    const FocalRange range = LensFocalRange(lens, 40);
    EXPECT_DOUBLE_EQ(range.lower, c.lower) << c.what;
    EXPECT_DOUBLE_EQ(range.upper, c.upper) << c.what;
    EXPECT_DOUBLE_EQ(range.start, c.start) << c.what;
  }
}

TEST(LensSearchSteps, CoarseAndFinePhases) {
  LensSearchSteps steps(28, 60);
  steps.BeginCoarse(0, 40, 0);
  const std::vector<double> down = Focals(steps);
  // Both ends count: 40 down to 28 in steps of 1 mm makes 13 values, and 40 up to 60 makes 21.
  ASSERT_EQ(down.size(), 13u);
  EXPECT_DOUBLE_EQ(down.front(), 40);
  EXPECT_DOUBLE_EQ(down.back(), 28);
  steps.BeginCoarse(1, 40, 0);
  const std::vector<double> up = Focals(steps);
  ASSERT_EQ(up.size(), 21u);
  EXPECT_DOUBLE_EQ(up.back(), 60);

  ASSERT_TRUE(steps.BeginFine(40, 0));
  EXPECT_EQ(Focals(steps), (std::vector<double>{39.5, 39.75, 40, 40.25, 40.5}));
  ASSERT_TRUE(steps.BeginFine(60, 0));
  EXPECT_EQ(Focals(steps), (std::vector<double>{59.5, 59.75, 60})) << "clamped to the upper bound";
  EXPECT_FALSE(steps.BeginFine(-1, 0)) << "nothing measured: no fine phase";
  LensSearchSteps fixed(50, 50);
  EXPECT_FALSE(fixed.BeginFine(50, 0)) << "an empty range";
}

TEST(LensSearchSteps, DistortionPhaseStepsInTenthsBeyondTen) {
  LensSearchSteps steps(28, 60);
  steps.BeginDistortion(40);
  std::vector<double> distortions;
  std::vector<double> firstFocals;
  while (steps.InRange()) {
    // The distortion is recorded before the focal length is looked at. The other way round, the
    // first focal length would be missed and one of the second distortion taken in its place.
    if (distortions.empty() || distortions.back() != steps.distortion()) distortions.push_back(steps.distortion());
    if (distortions.size() == 1) firstFocals.push_back(steps.focal());
    steps.Next(40);
  }
  // Fatal, because the copy below reads 13 elements.
  ASSERT_GE(distortions.size(), 13u);
  const std::vector<double> first(distortions.begin(), distortions.begin() + 13);
  const std::vector<double> expected{0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12.1};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(first[i], expected[i], 1e-9) << i;
  EXPECT_GT(distortions.back(), -100);
  // One more step has to reach -100. From -11 on, each step multiplies by 1.1, which ends near
  // -98.5; the next would be about -108.3.
  EXPECT_LE(distortions.back() - std::max(std::abs(distortions.back()) / 10, 1.0), -100) << "the last one above -100";
  // For each distortion: the top of [39.2, 40.4] down in thirds.
  ASSERT_EQ(firstFocals.size(), 4u);
  EXPECT_NEAR(firstFocals[0], 40.4, 1e-9);
  EXPECT_NEAR(firstFocals[3], 39.2, 1e-9);

  LensSearchSteps fixed(60, 60);
  fixed.BeginDistortion(60);
  fixed.Next(60);
  EXPECT_DOUBLE_EQ(fixed.distortion(), -1) << "a fixed focal length tries each distortion once";
}

// Six values per axis, from three steps below the centre to two above: 50 - 3 * 16 = 2 up to 50 +
// 2 * 16 = 82.
TEST(LensSearchSteps, ShadingGridRounds) {
  const auto first = ShadingGrid(50, 25, 16, 8);
  ASSERT_EQ(first.size(), 36u);
  std::vector<int> mixes, strengths;
  for (int k = 0; k < 6; ++k) {
    // The mix changes after every sixth entry, the strength with each entry.
    mixes.push_back(first[k * 6].first);
    strengths.push_back(first[k].second);
  }
  EXPECT_EQ(mixes, (std::vector<int>{2, 18, 34, 50, 66, 82}));
  EXPECT_EQ(strengths, (std::vector<int>{1, 9, 17, 25, 33, 41}));
  // A third of the step, rounded down but at least 1: 16 / 3 gives 5, and 2 / 3 gives 1 instead of
  // 0.
  EXPECT_EQ(NextShadingStep(16), 5);
  EXPECT_EQ(NextShadingStep(8), 2);
  EXPECT_EQ(NextShadingStep(5), 1);
  EXPECT_EQ(NextShadingStep(2), 1);
  // Around 0 only the mixes 0, 5, 10 and the strengths 0, 2, 4 remain, 3 * 3 points.
  EXPECT_EQ(ShadingGrid(0, 0, 5, 2).size(), 9u) << "points outside 0 ... 100 are left out";
}

}  // namespace
}  // namespace seamjoin
