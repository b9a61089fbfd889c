/*
 * Steps both counters before announcing the move, so listeners see them agree: 5 ms adds 5,000,000
 * nanoseconds and 50,000 ticks.
 */
#include "platform/kernel/TestClock.h"

namespace platform {

TestClock::TestClock(uint64_t monotonicMilliseconds, uint64_t fileTimeTicks)
    : monotonic_(monotonicMilliseconds * 1000000ull), fileTime_(fileTimeTicks) {}

void TestClock::AdvanceMilliseconds(uint64_t milliseconds) {
  monotonic_ += milliseconds * 1000000ull;
  fileTime_ += milliseconds * 10000ull;
  Clock::NotifyMoved();
}

}  // namespace platform
