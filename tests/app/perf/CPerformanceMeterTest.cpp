/*
 * Checks the figures that meters work out from their start and stop times. A test clock moves only
 * when told to, so durations, rates and shares come out exact. A meter hands each stop to its
 * statistics unit, which turns them into a report text. Named meters also sign in with the shared
 * performance window, and the last two tests cover that bond, including the case in which the
 * window ends before the meter.
 */
#include "app/perf/CPerformanceMeter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "app/perf/CPerformanceDialog.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"

namespace {

class PerformanceMeterTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Clock::Install(&clock_); }
  void TearDown() override {
    // The clock is a member of the fixture, so it is uninstalled before it is destroyed.
    platform::Clock::Install(nullptr);
    if (CPerformanceDialog::HasInstance()) CPerformanceDialog::GetInstance()->OnApplicationClosing();
  }
  // One call of `busy` ms followed by `idle` ms outside the section.
  void Call(CPerformanceMeter& meter, int busy, int idle) {
    // Only `busy` falls between Start and Stop. The distance from one call to the next is `busy`
    // plus `idle`.
    meter.Start();
    clock_.AdvanceMilliseconds(busy);
    meter.Stop();
    clock_.AdvanceMilliseconds(idle);
  }

  platform::TestClock clock_{100000};
};

TEST_F(PerformanceMeterTest, FixedWindowReportsEveryNCalls) {
  CPerformanceMeter::CStatFix unit(10);
  CPerformanceMeter meter(&unit);
  Call(meter, 5, 15);  // the first stop measures its interval from counter 0
  std::string text;
  unit.GetText(text);
  EXPECT_EQ(text, "[FIX 10]: no results");
  // One call was made above, so these nine complete the window of ten and the first report
  // appears.
  for (int i = 0; i < 9; ++i) Call(meter, 5, 15);
  ASSERT_TRUE(unit.HasReport()) << "after the tenth call";

  CPerformanceMeter::CStatFix steady(10);
  CPerformanceMeter second(&steady);
  for (int i = 0; i < 10; ++i) Call(second, 5, 15);
  // The first ten calls include the odd interval from counter 0. In the second ten each call
  // follows the last by 5 + 15 = 20 ms, which gives 1000 / 20 = 50 calls per second and 5 / 20 =
  // 25% of real time.
  for (int i = 0; i < 10; ++i) Call(second, 5, 15);
  EXPECT_FLOAT_EQ(steady.GetCallsPerSecond(), 50.0f);
  EXPECT_EQ(steady.GetRealTimeShare(), 25);
  EXPECT_FLOAT_EQ(steady.GetMean(), 5.0f);
  steady.GetText(text);
  EXPECT_EQ(text, "[FIX 10]:  50.0000 Cps\t :   5.0000 ms (  5.0000 ms,  5.0000 ms)  25% realtime");
}

TEST_F(PerformanceMeterTest, StopWithoutStartAddsNothing) {
  CPerformanceMeter::CStatTotal unit;
  CPerformanceMeter meter(&unit);
  // A stop without a running start returns -1 and is not counted. The total below therefore covers
  // two calls only: (2 + 6) / 2 = 4 ms, with 2 and 6 as the extremes.
  EXPECT_EQ(meter.Stop(), -1.0f);
  std::string text;
  unit.GetText(text);
  EXPECT_EQ(text, "[TOT 0000]: no results");
  Call(meter, 2, 0);
  Call(meter, 6, 0);
  EXPECT_EQ(meter.Stop(), -1.0f) << "stopped already";
  unit.GetText(text);
  EXPECT_EQ(text, "[TOT 0002]:   4.0000 ms (  2.0000 ms,  6.0000 ms)");
  CPerformanceMeter::CStatUnitBase base;
  base.GetText(text);
  EXPECT_EQ(text, "error base class");
}

TEST_F(PerformanceMeterTest, NamedMetersKnowTheirThreadAndUse) {
  CAsynchPerformanceMeter one("Decode", 10, "Thumbs", nullptr, 0);
  CAsynchPerformanceMeter shared("Shared", 10, "Thumbs", nullptr, 0);
  CAsynchPerformanceMeter scoped("Scoped", 10, "Thumbs", nullptr, 0);
  EXPECT_EQ(CPerformanceDialog::GetInstance()->GetMeterCount(), 3u) << "registered";

  one.Start();
  one.Stop();
  EXPECT_NE(one.GetThreadId(), 0u);
  shared.Start();
  // The thread is joined at once, so the calls do not overlap. Use by a second thread is enough to
  // set the id to 0, and a further start on the first thread does not bring its id back.
  std::thread([&] {
    shared.Start();
    shared.Stop();
  }).join();
  shared.Start();
  EXPECT_EQ(shared.GetThreadId(), 0u) << "several threads, and it stays so";
  { CPerformanceMeterScope scope(&scoped); }
  EXPECT_FALSE(scoped.IsUsed()) << "a scope does not mark the meter used";

  EXPECT_TRUE(one.IsUsed());
  std::string text;
  // Taking the text resets the used mark, so IsUsed has to be asked before it. With a null unit
  // the meter reports over a fixed window of the 10 calls given as its second argument.
  one.GetText(text);
  EXPECT_EQ(text, "Decode              \t[FIX 10]: no results");
  EXPECT_FALSE(one.IsUsed()) << "the report was taken";

  CAsynchPerformanceMeter::CStatUnitBase* none = nullptr;
  {
    // The inner scope ends the meter early, and its destructor must take it off the window's list.
    CAsynchPerformanceMeter temporary("Temporary", 10, "Thumbs", none, 0);
    EXPECT_EQ(CPerformanceDialog::GetInstance()->GetMeterCount(), 4u);
  }
  EXPECT_EQ(CPerformanceDialog::GetInstance()->GetMeterCount(), 3u) << "unregistered";
}

TEST_F(PerformanceMeterTest, WindowGoingFirstReleasesTheNames) {
  CAsynchPerformanceMeter meter("Render", 10, "Gfx", nullptr, 0);
  // The meter outlives the window here. Its name and group must read as empty afterwards, and its
  // destructor must cope with a window that has already closed.
  CPerformanceDialog::GetInstance()->OnApplicationClosing();
  EXPECT_EQ(meter.GetName(), "");
  EXPECT_EQ(meter.GetGroup(), "");
}

}  // namespace
