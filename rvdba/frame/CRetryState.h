#pragma once
// State of one operation's retry frame, handed to the connection layer's
// exception handler, which decides on retries and leaves the result code.

#include <cstdint>
#include <sstream>

namespace rvdba {

struct CRetryState {
  uint32_t flags = 0;
  int32_t counter = 0;
  uint32_t reserved = 0;
  uint32_t waitTime = 1;       // milliseconds before the next lock-conflict attempt
  uint64_t firstWaitTick = 0;  // steady-clock milliseconds of the first wait, 0 before it
  uint32_t result = 0;
  std::ostringstream text;
};

}  // namespace rvdba
