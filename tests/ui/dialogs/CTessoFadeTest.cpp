/*
 * Checks the alpha ramp first as a pure function of elapsed time and duration, then through the
 * fade object that turns clock readings into steps. The object is given the time with each call,
 * so the tests move a plain variable and never wait.
 */
#include "ui/dialogs/CTessoFade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

TEST(FadeAlpha, FollowsTheRampAndItsBounds) {
  // Half way in gives 50 + 205 * 250 / 500 = 152, rounded down. Fading out gives 205 - 205 * 300 /
  // 500 = 82, but at 400 the straight line would still give 41 and 0 is expected. A zero duration
  // goes straight to the end value, and the UINT_MAX rows would overflow a 32-bit product.
  struct Case {
    UINT elapsed;
    UINT duration;
    bool fadeIn;
    int alpha;
  } cases[] = {
      {0, 500, true, 50},      {250, 500, true, 152},  {500, 500, true, 255},
      {900, 500, true, 255},   {0, 500, false, 205},   {300, 500, false, 82},
      {400, 500, false, 0},    {500, 500, false, 0},   {0, 0, true, 255},
      {0, 0, false, 0},        {UINT_MAX, 1000, true, 255}, {UINT_MAX, 1000, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FadeAlpha(c.elapsed, c.duration, c.fadeIn), c.alpha)
        << c.elapsed << "/" << c.duration << (c.fadeIn ? " in" : " out");
  }
}

namespace {

// Runs the fade's timer on a test clock, one tick every period, and
// collects the alpha values up to the finishing tick.
std::vector<int> RunFade(CTessoFade& fade, DWORD& clock, UINT durationMs, bool fadeIn) {
  fade.Start(clock, durationMs, fadeIn);
  std::vector<int> alphas;
  // The limit keeps a fade that never finishes from hanging the test; the size checks then fail
  // instead.
  for (int guard = 0; guard < 1000; ++guard) {
    clock += CTessoFade::kPeriodMs;
    const CTessoFade::Step step = fade.Tick(clock);
    alphas.push_back(step.alpha);
    if (step.finished) break;
  }
  return alphas;
}

}  // namespace

TEST(CTessoFade, FadeInRisesToOpaqueAndFadeOutFallsToClearAcrossTheClockWrap) {
  CTessoFade fade;
  DWORD clock = 0xFFFFFF00u;  // the tick count wraps during the fades
  const std::vector<int> in = RunFade(fade, clock, 500, true);
  ASSERT_EQ(in.size(), 25u);
  EXPECT_GE(in.front(), 50);
  EXPECT_EQ(in.back(), 255);
  EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
  EXPECT_FALSE(fade.IsRunning());

  fade.Start(clock, 500, false);
  // No time has passed since Start, so this is the exact first value of the ramp. RunFade then
  // starts the fade afresh.
  EXPECT_EQ(fade.Tick(clock).alpha, 205);
  const std::vector<int> out = RunFade(fade, clock, 500, false);
  ASSERT_EQ(out.size(), 25u);
  EXPECT_LE(out.front(), 205);
  EXPECT_EQ(out.back(), 0);
  EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend()));
  EXPECT_FALSE(fade.IsFadeIn());
}

TEST(CTessoFade, ZeroDurationFinishesOnTheFirstTickAndIdleTicksStayFinished) {
  CTessoFade fade;
  fade.Start(10, 0, true);
  const CTessoFade::Step first = fade.Tick(10);
  EXPECT_TRUE(first.finished);
  EXPECT_EQ(first.alpha, 255);
  const CTessoFade::Step idle = fade.Tick(5000);
  EXPECT_TRUE(idle.finished);
  EXPECT_EQ(idle.alpha, 255);
}
