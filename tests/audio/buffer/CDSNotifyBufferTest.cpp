// The play clock: the zeroing advance after a restart, frames and frame
// time, the wall clock on the platform's test clock, the time bases and the
// syncs between them.
#include "audio/buffer/CDSNotifyBuffer.h"

#include <gtest/gtest.h>

#include "platform/kernel/TestClock.h"

namespace {

using platform::Clock;
using platform::TestClock;

// Puts a test clock that moves only on request in place of the platform's clock, so elapsed times
// can be compared exactly.
class CDSNotifyBufferTest : public ::testing::Test {
 protected:
  CDSNotifyBufferTest() { Clock::Install(&m_clock); }
  // The destructor's body runs before m_clock is destroyed, so the platform is not left with a
  // pointer to a dead clock.
  ~CDSNotifyBufferTest() override { Clock::Install(nullptr); }
  TestClock m_clock{1000};
};

TEST_F(CDSNotifyBufferTest, FramesCountFromTheSecondBlockAfterARestart) {
  CDSNotifyBuffer clock;
  clock.Restart();
  // The first block after a restart only zeroes the counts. The second adds 4096 / 4 = 1024
  // frames, which at 44100 frames a second are 23.22 ms.
  clock.Advance(4096);
  EXPECT_EQ(clock.GetFrames(), 0);
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseFrames), 0);
  clock.Advance(4096);
  EXPECT_EQ(clock.GetFrames(), 1024);
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseFrames), 23) << "about 23.22 ms, truncated";

  CDSNotifyBuffer second;
  // A new object behaves as if restarted: this first frame is not counted, and the loop supplies
  // exactly one second.
  second.Advance(4);
  for (int i = 0; i < 44100; ++i) second.Advance(4);
  EXPECT_EQ(second.GetFrames(), 44100);
  const LONGLONG ms = second.GetTime(CDSNotifyBuffer::kTimeBaseFrames);
  EXPECT_TRUE(ms == 1000 || ms == 999) << ms << ": 1000 ms within the rounding of the double";
  second.Advance(3);
  EXPECT_EQ(second.GetFrames(), 44100) << "a partial frame is not counted";
}

TEST_F(CDSNotifyBufferTest, WallClockAndTimeBases) {
  CDSNotifyBuffer clock;
  // The first Advance fixes the start of the wall clock, so the steps of 40 and 60 ms add up to
  // 100. The two later blocks give 2048 frames, or 46.4 ms.
  clock.Advance(4096);
  m_clock.AdvanceMilliseconds(40);
  clock.Advance(4096);
  m_clock.AdvanceMilliseconds(60);
  clock.Advance(4096);
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseWallClock), 100);
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseFrames), 46);
  EXPECT_EQ(clock.GetTime(3), 46) << "the frame bit wins";
  EXPECT_EQ(clock.GetTime(0), 0) << "no time base, no time";
  EXPECT_EQ(clock.GetTime(4), 0);

  // From frames (2) to wall clock (1), synced first: no jump.
  const LONGLONG before = clock.GetTime(CDSNotifyBuffer::kTimeBaseFrames);
  EXPECT_EQ(clock.SyncWallClock(), before);
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseWallClock), before);
  m_clock.AdvanceMilliseconds(10);
  // This block carries the frame time ahead to about 69 ms, while the wall clock gains just 10.
  // The sync below sets the frame time back to the wall clock.
  clock.Advance(4096);
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseWallClock), before + 10);

  clock.SyncFrameTime();
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseFrames), before + 10);

  clock.Restart();
  // Time that passes between the restart and the first block is not counted.
  m_clock.AdvanceMilliseconds(500);
  clock.Advance(4096);
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseWallClock), 0) << "the restart zeroes the wall clock too";
  EXPECT_EQ(clock.GetFrames(), 0);
}

TEST_F(CDSNotifyBufferTest, TheTickCountersWrapMovesTheClockOn) {
  TestClock nearWrap(0xFFFFFFF0ull);
  Clock::Install(&nearWrap);
  CDSNotifyBuffer clock;
  clock.Advance(4);
  // 0xFFFFFFF0 + 0x20 passes 32 bits and leaves 0x10 in the low half. An unsigned 32-bit
  // difference still gives 0x20.
  nearWrap.AdvanceMilliseconds(0x20);
  clock.Advance(4);
  EXPECT_EQ(clock.GetTime(CDSNotifyBuffer::kTimeBaseWallClock), 0x20);
}

}  // namespace
