#include "platform/kernel/Clock.h"

#include <time.h>

#include <atomic>

namespace platform {

namespace {

// Seconds from 1 January 1601 to 1 January 1970.
constexpr uint64_t kClockUnixEpochInFileTimeSeconds = 11644473600ull;

class SystemClock : public Clock {
 public:
  uint64_t MonotonicNanoseconds() const override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
  }
  uint64_t FileTimeTicks() const override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<uint64_t>(now.tv_sec) + kClockUnixEpochInFileTimeSeconds) * 10000000ull +
           static_cast<uint64_t>(now.tv_nsec) / 100;
  }
  bool RunsByItself() const override { return true; }
};

// Never destroyed: exit handlers and the destructors of other statics still
// ask for the time after this file's statics would be gone.
const Clock& SystemClockInstance() {
  static const Clock* const clock = new SystemClock;
  return *clock;
}

// Null while the system clock is in use.
std::atomic<const Clock*> g_clock{nullptr};
std::atomic<Clock::MoveListener> g_moveListener{nullptr};

}  // namespace

const Clock& Clock::Current() {
  const Clock* installed = g_clock.load();
  return installed ? *installed : SystemClockInstance();
}

void Clock::Install(const Clock* clock) {
  g_clock = clock;
  NotifyMoved();
}

void Clock::NotifyMoved() {
  if (MoveListener listener = g_moveListener.load()) listener();
}

void Clock::SetMoveListener(MoveListener listener) { g_moveListener = listener; }

}  // namespace platform
