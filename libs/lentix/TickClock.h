#pragma once
// The high-resolution counter that timings read: CLOCK_MONOTONIC in
// nanoseconds. Timings only feed logs.

#include <cstdint>

// Ticks per second of ReadTicks; set on first use.
double TickFrequency();
int64_t ReadTicks();
