#pragma once
// The pace of a sound output that has no clock of its own. SDL's silent
// driver sleeps one period after each callback, so the callback's own time
// and every late wake-up lengthen the period: on a loaded machine its audio
// ran 11 % slow, and with it every clock that follows the audio (slideshows,
// films). Paced by real time instead, each callback takes the frames due
// since the output started, more or fewer than a period.

#include <cstdint>

namespace platform::media {

class WallClockPace {
 public:
  // `rate` frames a second; at most `longestCatchUp` frames in one take: a
  // stall longer than that (a stopped process) is let go, not played
  // through in one leap past everything written ahead.
  WallClockPace(int rate, int64_t longestCatchUp) : rate_(rate), longest_(longestCatchUp) {}

  // The output starts at `nanoseconds` of a monotonic clock.
  void Start(uint64_t nanoseconds);
  bool Started() const { return started_; }
  // The whole frames due by `nanoseconds` that no earlier take gave out;
  // none before the start.
  int64_t Take(uint64_t nanoseconds);

 private:
  int rate_;
  int64_t longest_;
  bool started_ = false;
  uint64_t start_ = 0;
  int64_t taken_ = 0;
};

}  // namespace platform::media
