#pragma once
// A clock for tests: stands still until it is set or advanced.

#include <atomic>
#include <cstdint>

#include "platform/kernel/Clock.h"

namespace platform {

class TestClock : public Clock {
 public:
  // Starts at a monotonic time of `monotonicMilliseconds` and at the UTC
  // time given in FILETIME ticks.
  explicit TestClock(uint64_t monotonicMilliseconds = 0, uint64_t fileTimeTicks = 0);

  uint64_t MonotonicNanoseconds() const override { return monotonic_; }
  uint64_t FileTimeTicks() const override { return fileTime_; }

  // Moves both the monotonic and the calendar time on; the multimedia
  // timers due by then have run when it returns (unless it is called from
  // one of their callbacks).
  void AdvanceMilliseconds(uint64_t milliseconds);
  void SetFileTimeTicks(uint64_t ticks) { fileTime_ = ticks; }

 private:
  std::atomic<uint64_t> monotonic_;
  std::atomic<uint64_t> fileTime_;
};

}  // namespace platform
