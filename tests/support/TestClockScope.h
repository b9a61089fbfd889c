#pragma once
// Installs a test clock as the program's clock for the life of a scope.

#include "platform/kernel/TestClock.h"

namespace lumira::test {

class TestClockScope {
 public:
  explicit TestClockScope(platform::TestClock& clock) { platform::Clock::Install(&clock); }
  ~TestClockScope() { platform::Clock::Install(nullptr); }
  TestClockScope(const TestClockScope&) = delete;
  TestClockScope& operator=(const TestClockScope&) = delete;
};

}  // namespace lumira::test
