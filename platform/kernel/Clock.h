#pragma once
// The one source of time for the time functions: GetTickCount, timeGetTime,
// QueryPerformanceCounter and the calendar functions read it. Tests install
// a TestClock to make time stand still or jump (the 49.7-day wrap of
// GetTickCount). Waits and sleeps always take real time.

#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Nanoseconds on a clock that never goes back, from an arbitrary start.
  virtual uint64_t MonotonicNanoseconds() const = 0;
  // The current UTC time in 100-nanosecond ticks since 1 January 1601.
  virtual uint64_t FileTimeTicks() const = 0;

  // The clock in use: the system's unless a test installed another.
  static const Clock& Current();
  // Installs `clock` (not owned; it must outlive its use); null restores the
  // system clock.
  static void Install(const Clock* clock);

  // Whether the clock runs on by itself, so that a wait can sleep to one of
  // its deadlines; a test clock moves only when told.
  virtual bool RunsByItself() const { return false; }
  // Called after a clock that does not run by itself moved (and after a
  // clock is installed): whatever waits for the clock's deadlines looks at
  // it again before the call returns. Registered by the multimedia timers.
  static void NotifyMoved();
  using MoveListener = void (*)();
  static void SetMoveListener(MoveListener listener);
};

}  // namespace platform
