/*
 * Checks that the timer measures seconds from its own construction, on a clock moved by hand.
 */
#include "skin/core/controlbase/CRVHighPerformanceTimer.h"

#include <gtest/gtest.h>

#include "platform/kernel/TestClock.h"

namespace {

TEST(CRVHighPerformanceTimer, CountsFromItsConstruction) {
  platform::TestClock clock(5000);
  platform::Clock::Install(&clock);
  // Time passed before the timer exists must not count: it reads 0, then 1.5.
  clock.AdvanceMilliseconds(700);
  CRVHighPerformanceTimer timer;
  EXPECT_DOUBLE_EQ(timer.GetElapsedSeconds(), 0.0);
  clock.AdvanceMilliseconds(1500);
  EXPECT_NEAR(timer.GetElapsedSeconds(), 1.5, 1e-9);
  platform::Clock::Install(nullptr);
}

}  // namespace
