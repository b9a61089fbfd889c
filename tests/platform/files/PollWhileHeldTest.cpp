/*
 * Counts the attempts PollWhileHeld makes when an operation fails a set number of times, and
 * checks that it goes on only while the failure is a hold and time is left.
 */
#include "platform/files/PollWhileHeld.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

TEST(PollWhileHeld, RetriesOnlyWhileTheFailureIsAHoldAndTheTimeLasts) {
  struct Case {
    const char* what;
    int failures;         // attempts that fail before one succeeds
    int heldFailures;     // of those, how many report the other party's hold
    milliseconds limit;
    bool expected;
    int expectedAttempts;
  } cases[] = {
      {"succeeds at once", 0, 0, milliseconds(0), true, 1},
      {"succeeds once the holder lets go", 3, 3, milliseconds(hours(1)), true, 4},
      {"another failure is not waited out", 3, 1, milliseconds(hours(1)), false, 2},
      {"no time left gives up after one attempt", 3, 3, milliseconds(0), false, 1},
  };
  for (const Case& c : cases) {
    int attempts = 0;
    // In the third case attempt 1 fails as held (1 <= 1) and is retried; attempt 2 fails but is
    // not held (2 > 1), so polling ends with false after 2 attempts.
    const bool result = platform::PollWhileHeld([&] { return ++attempts > c.failures; },
                                                [&] { return attempts <= c.heldFailures; }, c.limit,
                                                std::chrono::microseconds(1));
    EXPECT_EQ(result, c.expected) << c.what;
    EXPECT_EQ(attempts, c.expectedAttempts) << c.what;
  }
}

}  // namespace
