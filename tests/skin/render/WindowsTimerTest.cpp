/*
 * Runs a window timer against a clock that moves when a test moves it. The fixture installs that
 * clock, Advance steps it and then drains the message queue, and a recorder added as listener
 * keeps each tick for the checks. Time passes in whole milliseconds chosen by the test, so elapsed
 * values are compared exactly.
 */
#include "skin/render/WindowsTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"

namespace {

using rvlibs::timing::ITimerListener;
using rvlibs::timing::TimerTick;
using rvlibs::timing::WindowsTimer;

struct Recorder : ITimerListener {
  std::vector<TimerTick> ticks;
  void OnTimer(const TimerTick* tick) override { ticks.push_back(*tick); }
};

class WindowsTimerTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the clock is installed after the timer's
  // constructor but before a test can start the timer.
  explicit WindowsTimerTest(uint64_t start = 5000) : clock_(start) { platform::Clock::Install(&clock_); }
  ~WindowsTimerTest() override {
    // The timer is stopped while its clock is still installed.
    timer_.Stop();
    platform::Clock::Install(nullptr);
  }
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  void Advance(unsigned int ms) {
    clock_.AdvanceMilliseconds(ms);
    Pump();
  }

  platform::TestClock clock_;
  WindowsTimer timer_;
  Recorder recorder_;
};

TEST_F(WindowsTimerTest, TicksCarryTheRealTimeSinceTheLastTick) {
  EXPECT_TRUE(timer_.GetSafeHwnd()) << "the message-only window exists";
  EXPECT_FALSE(timer_.IsWindowVisible());
  EXPECT_EQ(timer_.GetInterval(), 40u);
  timer_.AddListener(&recorder_);
  timer_.SetInterval(30);
  timer_.Start();
  Advance(30);
  Advance(75);  // a late message carries the whole delay
  ASSERT_EQ(recorder_.ticks.size(), 2u);
  EXPECT_EQ(recorder_.ticks[0].elapsed, 30u);
  EXPECT_EQ(recorder_.ticks[0].lastTime, 5000u);
  EXPECT_EQ(recorder_.ticks[0].interval, 30u);
  EXPECT_EQ(recorder_.ticks[1].elapsed, 75u);
  // The second tick measures from the first: 5000 + 30 = 5030.
  EXPECT_EQ(recorder_.ticks[1].lastTime, 5030u);
}

TEST_F(WindowsTimerTest, AnyTimerMessageIsATickAndTheClockIsReadWithoutListeners) {
  timer_.SetInterval(30);
  timer_.Start();
  timer_.PostMessage(WM_TIMER, 77);
  clock_.AdvanceMilliseconds(10);
  Pump();  // no listener: nothing is called, the time is still taken
  timer_.AddListener(&recorder_);
  clock_.AdvanceMilliseconds(5);
  timer_.PostMessage(WM_TIMER, 78);
  Pump();
  ASSERT_EQ(recorder_.ticks.size(), 1u);
  // The first message came at 10 ms and took the time with it, so this tick reports 5 and not 15.
  EXPECT_EQ(recorder_.ticks[0].elapsed, 5u);
}

TEST_F(WindowsTimerTest, RestartingKeepsOneTimerAndNewIntervalsWaitForIt) {
  timer_.AddListener(&recorder_);
  timer_.SetInterval(30);
  timer_.Start();
  clock_.AdvanceMilliseconds(20);
  // Without the new start the tick below would report 20 + 30 = 50.
  timer_.Start();  // restarts the measurement
  EXPECT_TRUE(timer_.IsRunning());
  Advance(30);
  ASSERT_EQ(recorder_.ticks.size(), 1u) << "one timer, not two";
  EXPECT_EQ(recorder_.ticks[0].elapsed, 30u);
  timer_.SetInterval(100);
  Advance(30);
  ASSERT_EQ(recorder_.ticks.size(), 2u) << "the running timer keeps its period";
  EXPECT_EQ(recorder_.ticks[1].interval, 100u);
  EXPECT_TRUE(timer_.Stop());
  EXPECT_FALSE(timer_.IsRunning());
  EXPECT_FALSE(timer_.Stop()) << "a stopped timer has nothing to kill";
  Advance(300);
  EXPECT_EQ(recorder_.ticks.size(), 2u);
}

class WindowsTimerWrapTest : public WindowsTimerTest {
 protected:
  // The start lies 16 below 2^32. Adding 30 leaves 14 in the low 32 bits, and 14 minus 0xFFFFFFF0
  // in unsigned 32-bit arithmetic is 30 again.
  WindowsTimerWrapTest() : WindowsTimerTest(0xFFFFFFF0ull) {}
};

TEST_F(WindowsTimerWrapTest, ElapsedTimeAcrossTheClocksWrapIsTheSmallDifference) {
  timer_.AddListener(&recorder_);
  timer_.SetInterval(30);
  timer_.Start();
  Advance(30);
  ASSERT_EQ(recorder_.ticks.size(), 1u);
  EXPECT_EQ(recorder_.ticks[0].lastTime, 0xFFFFFFF0u);
  EXPECT_EQ(recorder_.ticks[0].elapsed, 30u);
}

}  // namespace
