#include "libs/lentix/TickClock.h"

#include <time.h>

double TickFrequency() {
  // A monotonic clock counts nanoseconds: no calibration is needed.
  return 1e9;
}

int64_t ReadTicks() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}
