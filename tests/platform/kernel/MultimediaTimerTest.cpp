/*
 * Starts timers with timeSetEvent, lets Count record how often and on which thread they call back,
 * and checks those counts and the answers of timeKillEvent. Tests on the OnTestClock fixture move
 * time by hand and can expect exact counts, while the real-clock test waits until a count is
 * reached.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"
#include "platform/kernel/TestClock.h"
#include "tests/support/WaitUntil.h"

namespace {

using platform::Clock;
using platform::TestClock;

struct Calls {
  std::atomic<int> count{0};
  std::atomic<DWORD> thread{0};
};

// The user value is the address of a Calls, which has to live as long as the timer can still fire.
// Its fields are atomic because this runs on the timer thread while the test reads them. The
// thread is stored before the count goes up, so whoever sees the new count also finds the thread
// set.
void CALLBACK Count(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* calls = reinterpret_cast<Calls*>(user);
  calls->thread = GetCurrentThreadId();
  ++calls->count;
}

// The timers follow a test clock while one is installed.
class OnTestClock : public ::testing::Test {
 protected:
  OnTestClock() : clock(1000) { Clock::Install(&clock); }
  // The body runs before the clock member is destroyed, so the clock is taken out while it still
  // exists.
  ~OnTestClock() override { Clock::Install(nullptr); }
  TestClock clock;
};

TEST_F(OnTestClock, PeriodicTimerFollowsTheClock) {
  Calls calls;
  const UINT id = timeSetEvent(33, 2, Count, reinterpret_cast<DWORD_PTR>(&calls), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  clock.AdvanceMilliseconds(32);
  EXPECT_EQ(calls.count, 0) << "not due before its first period";
  // Together with the 32 ms before, this makes 1000 ms, and 1000 / 33 is 30 with 10 ms left over.
  // The count is compared right away, so the test relies on the advance returning only after the
  // callbacks that came due have run.
  clock.AdvanceMilliseconds(968);
  EXPECT_EQ(calls.count, 30) << "one second holds thirty periods of 33 ms";
  EXPECT_NE(calls.thread.load(), GetCurrentThreadId()) << "callbacks run on the timer thread";
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  clock.AdvanceMilliseconds(1000);
  EXPECT_EQ(calls.count, 30) << "a killed timer stays silent";
  EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
}

TEST_F(OnTestClock, OneShotRunsOnceAndIsThenUnknown) {
  Calls calls;
  const UINT id = timeSetEvent(10, 1, Count, reinterpret_cast<DWORD_PTR>(&calls), TIME_ONESHOT);
  ASSERT_NE(id, 0u);
  clock.AdvanceMilliseconds(500);
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
}

TEST(MultimediaTimer, RefusesWhatItCannotTime) {
  Calls calls;
  const auto user = reinterpret_cast<DWORD_PTR>(&calls);
  EXPECT_EQ(timeSetEvent(0, 1, Count, user, TIME_PERIODIC), 0u) << "a zero delay";
  EXPECT_EQ(timeSetEvent(10, 1, nullptr, user, TIME_PERIODIC), 0u) << "no callback";
  EXPECT_EQ(timeSetEvent(10, 1, Count, user, TIME_PERIODIC | 0x10), 0u) << "an event instead of a function";
  EXPECT_EQ(timeKillEvent(0xFFFFFFF0u), MMSYSERR_INVALPARAM);
}

// On the real clock: the period holds and a kill waits for a running
// callback (bounded waits only).
TEST(MultimediaTimer, RealClockTicksAndKillWaitsForTheCallback) {
  Calls calls;
  const UINT id = timeSetEvent(1, 1, Count, reinterpret_cast<DWORD_PTR>(&calls), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return calls.count >= 5; }));
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  const int after = calls.count;
  // A one-shot of 1 ms that runs after the kill shows the timer thread has
  // moved past any call of the killed timer.
  Calls marker;
  ASSERT_NE(timeSetEvent(1, 1, Count, reinterpret_cast<DWORD_PTR>(&marker), TIME_ONESHOT), 0u);
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return marker.count == 1; }));
  EXPECT_EQ(calls.count, after);
}

}  // namespace
