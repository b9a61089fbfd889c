#pragma once
// A listener of the animation timer and the record of one tick.

namespace rvlibs::timing {

// Lives only while the listeners are called.
struct TimerTick {
  unsigned int elapsed = 0;   // ms since the previous tick (or Start), across the clock's wrap
  unsigned int lastTime = 0;  // the clock value of the previous tick (or Start)
  unsigned int interval = 0;  // the timer's interval when the tick came
};

class ITimerListener {
 public:
  virtual ~ITimerListener() = default;
  virtual void OnTimer(const TimerTick* tick) = 0;
};

}  // namespace rvlibs::timing
