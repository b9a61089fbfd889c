#include "app/pump/CTimeFuncThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/pump/IAudioPumpTick.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitableObject.h"
#include "tests/support/WaitUntil.h"

namespace {

// A clock that stands still until the test moves it, and that counts how
// often it was read, so the test knows the pump has looked at a new time.
class WatchedClock : public platform::Clock {
 public:
  uint64_t MonotonicNanoseconds() const override {
    const uint64_t now = m_now.load();
    std::lock_guard guard(m_lock);
    ++m_reads;
    m_read.notify_all();
    return now;
  }
  uint64_t FileTimeTicks() const override { return 0; }

  void AdvanceNanoseconds(uint64_t nanoseconds) { m_now += nanoseconds; }
  uint64_t Reads() const {
    std::lock_guard guard(m_lock);
    return m_reads;
  }
  void WaitForReads(uint64_t count) const {
    std::unique_lock guard(m_lock);
    m_read.wait(guard, [&] { return m_reads >= count; });
  }

 private:
  std::atomic<uint64_t> m_now{5'000'000'000ull};
  mutable std::mutex m_lock;
  mutable std::condition_variable m_read;
  mutable uint64_t m_reads = 0;
};

// Records each tick; `during` runs inside the tick (it may move the clock).
struct RecordingTick : IAudioPumpTick {
  void AudioPumpTick(double elapsed) override {
    if (during) during(elapsed);
    std::lock_guard guard(lock);
    elapsedTimes.push_back(elapsed);
    threadName = GetThreadName(GetCurrentThreadId()) ? GetThreadName(GetCurrentThreadId()) : "";
    priority = GetThreadPriority(GetCurrentThread());
    ticked.notify_all();
  }
  size_t WaitForTicks(size_t count) {
    std::unique_lock guard(lock);
    ticked.wait(guard, [&] { return elapsedTimes.size() >= count; });
    return elapsedTimes.size();
  }
  size_t Count() {
    std::lock_guard guard(lock);
    return elapsedTimes.size();
  }
  std::function<void(double)> during;
  std::mutex lock;
  std::condition_variable ticked;
  std::vector<double> elapsedTimes;
  std::string threadName;
  int priority = 0;
};

class CTimeFuncThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Clock::Install(&m_clock); }
  void TearDown() override { platform::Clock::Install(nullptr); }
  WatchedClock m_clock;
};

TEST_F(CTimeFuncThreadTest, StartsOnceAsANamedTimeCriticalThread) {
  RecordingTick tick;
  CTimeFuncThread pump(&tick);
  EXPECT_FALSE(pump.Stop()) << "not started";
  ASSERT_TRUE(pump.Start());
  EXPECT_FALSE(pump.Start()) << "already running";
  tick.WaitForTicks(1);
  EXPECT_TRUE(pump.Stop());
  EXPECT_FALSE(pump.Stop());
  EXPECT_EQ(tick.threadName, "TimeFuncThread");
  EXPECT_EQ(tick.priority, THREAD_PRIORITY_TIME_CRITICAL);
  EXPECT_DOUBLE_EQ(tick.elapsedTimes.front(), 0.0) << "the clock stood still";

  CTimeFuncThread withoutTick;
  EXPECT_FALSE(withoutTick.Start()) << "no play engine registered a tick";
  SetAudioPumpTick(&tick);
  EXPECT_TRUE(withoutTick.Start());
  EXPECT_TRUE(withoutTick.Stop());
  SetAudioPumpTick(nullptr);
}

TEST_F(CTimeFuncThreadTest, TheNextTickComesAnEighthEarlyAfterTheLastOneEnded) {
  RecordingTick tick;
  std::atomic<uint64_t> readsAfterFirst{0};
  tick.during = [&](double) {
    if (tick.Count() == 0) {
      m_clock.AdvanceNanoseconds(40'000'000);  // the first tick takes 40 ms
      readsAfterFirst = m_clock.Reads();
    }
  };
  CTimeFuncThread pump(&tick);
  ASSERT_TRUE(pump.Start());
  tick.WaitForTicks(1);
  // The pump has taken the end of the tick as its start and looked at the
  // clock again.
  m_clock.WaitForReads(readsAfterFirst + 2);
  m_clock.AdvanceNanoseconds(21'000'000);
  m_clock.WaitForReads(m_clock.Reads() + 2);
  EXPECT_EQ(tick.Count(), 1u) << "21 ms after the tick ended is too early";
  m_clock.AdvanceNanoseconds(875'000);  // 25 - 25/8 ms
  tick.WaitForTicks(2);
  EXPECT_TRUE(pump.Stop());
  EXPECT_DOUBLE_EQ(tick.elapsedTimes[1], 21.875) << "only the time since the first tick ended";
}

TEST_F(CTimeFuncThreadTest, TheMultimediaClockReportsWholeMillisecondsWithTheTicksOwnTime) {
  RecordingTick tick;
  tick.during = [&](double) {
    if (tick.Count() == 0) m_clock.AdvanceNanoseconds(30'600'000);
  };
  CTimeFuncThread pump(&tick);
  pump.SetUseMultimediaClock(true);
  ASSERT_TRUE(pump.Start());
  tick.WaitForTicks(2);
  EXPECT_TRUE(pump.Stop());
  EXPECT_DOUBLE_EQ(tick.elapsedTimes[0], 0.0);
  EXPECT_DOUBLE_EQ(tick.elapsedTimes[1], 30.0);
}

TEST_F(CTimeFuncThreadTest, StopJoinsASlowTickInsteadOfLeavingItRunning) {
  RecordingTick tick;
  HANDLE entered = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> left{false};
  tick.during = [&](double) {
    SetEvent(entered);
    WaitForSingleObject(release, INFINITE);
    left = true;
  };
  CTimeFuncThread pump(&tick);
  ASSERT_TRUE(pump.Start());
  WaitForSingleObject(entered, INFINITE);
  std::atomic<bool> stopped{false};
  std::atomic<bool> leftBeforeStopReturned{false};
  std::thread stopper([&] {
    EXPECT_TRUE(pump.Stop());
    leftBeforeStopReturned = left.load();
    stopped = true;
  });
  // Well past the 500 ms after which the tick used to be abandoned.
  EXPECT_FALSE(lumira::test::WaitUntil([&] { return stopped.load(); }, std::chrono::milliseconds(2000))) << "Stop returned while the tick still ran";
  SetEvent(release);
  stopper.join();
  EXPECT_TRUE(leftBeforeStopReturned) << "the tick had ended when Stop returned";
  EXPECT_FALSE(pump.IsStarted());
  CloseHandle(entered);
  CloseHandle(release);
}


// The process's waitable objects share one lock. A pump that waited on it
// between ticks ticked only when whichever ordinary thread held it was
// given its turn again: on a busy machine the sound ran dry. Here a thread
// holds that lock until the pump has ticked three more times.
TEST(CTimeFuncThreadBeat, ThePumpKeepsTickingWhileAnotherThreadHoldsTheWaitLock) {
  struct CountingTick : IAudioPumpTick {
    // Nothing here takes the process's wait lock.
    void AudioPumpTick(double) override {
      {
        std::lock_guard guard(lock);
        ++ticks;
      }
      ticked.notify_all();
    }
    std::mutex lock;
    std::condition_variable ticked;
    int ticks = 0;
  } tick;
  CTimeFuncThread pump(&tick);
  ASSERT_TRUE(pump.Start());
  bool kept = false;
  {
    std::unique_lock guard(tick.lock);
    tick.ticked.wait(guard, [&] { return tick.ticks >= 1; });
    const int before = tick.ticks;
    guard.unlock();
    auto held = platform::WaitableObject::StateLock();
    guard.lock();
    // The bound only ends a failing run.
    kept = tick.ticked.wait_for(guard, std::chrono::seconds(20), [&] { return tick.ticks >= before + 3; });
  }
  EXPECT_TRUE(kept) << "the pump did not tick while another thread held the wait lock";
  EXPECT_TRUE(pump.Stop());
}

// An engine with nothing to play lets the pump rest instead of waking every
// 25 ms; a wake brings the next tick at once, counted as one period.
TEST(CTimeFuncThreadRest, AQuietEngineLetsThePumpRestUntilWoken) {
  struct QuietTick : RecordingTick {
    bool IsQuiet() override { return quiet.load(); }
    std::atomic<bool> quiet{true};
  } tick;
  CTimeFuncThread pump(&tick);
  ASSERT_TRUE(pump.Start());
  tick.WaitForTicks(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LE(tick.Count(), 2u) << "a resting pump does not tick every 25 ms";
  const size_t before = tick.Count();
  WakeAudioPump();
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return tick.Count() > before; }, std::chrono::milliseconds(500)));
  {
    std::lock_guard guard(tick.lock);
    EXPECT_LT(tick.elapsedTimes[before], 200.0) << "the rest is not counted as time the engine fell behind";
  }
  // Something starts to play: the engine wakes the pump, which keeps time again.
  tick.quiet = false;
  WakeAudioPump();
  const size_t awake = tick.Count();
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return tick.Count() >= awake + 5; }, std::chrono::milliseconds(1000)));
  EXPECT_TRUE(pump.Stop());
}

}  // namespace
