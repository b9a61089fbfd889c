// The pace of the silent sound output: the frames each callback takes
// follow real time, however late or early the driver calls.
#include "platform/media/WallClockPace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::media::WallClockPace;

constexpr uint64_t kMs = 1000000;
constexpr int kRate = 44100;
constexpr int64_t kLongest = kRate / 4;

struct Call {
  uint64_t at;      // nanoseconds
  int64_t frames;   // taken by this call
};

// Calls `count` times `step` apart from `first`, each taking `frames`.
std::vector<Call> Every(uint64_t first, uint64_t step, int count, int64_t frames) {
  std::vector<Call> calls;
  for (int i = 0; i < count; ++i) calls.push_back({first + step * static_cast<uint64_t>(i), frames});
  return calls;
}

TEST(WallClockPace, EachCallTakesTheFramesRealTimeMadeDue) {
  struct Case {
    const char* what;
    uint64_t start;
    std::vector<Call> calls;
  } cases[] = {
      // The silent driver on a loaded machine: 10 ms periods waited as 20.
      {"a driver that wakes late takes more than a period", 5 * kMs, Every(25 * kMs, 20 * kMs, 300, 882)},
      // A period waited as half of it: the cursor may not run ahead.
      {"a driver that wakes early takes less than a period", 0,
       {{5 * kMs, 220}, {10 * kMs, 221}, {15 * kMs, 220}, {20 * kMs, 221}}},
      {"nothing is due before the start, nor at it", 100 * kMs, {{50 * kMs, 0}, {100 * kMs, 0}, {110 * kMs, 441}}},
      {"part frames wait for the next call", 0, {{kMs / 100, 0}, {kMs / 40, 1}, {kMs / 20, 1}, {kMs, 42}}},
      {"a time gone back takes nothing and loses nothing",
       0, {{20 * kMs, 882}, {15 * kMs, 0}, {30 * kMs, 441}}},
      // A stopped process: a quarter second is caught up, the rest let go,
      // and the pace goes on from real time without a second leap.
      {"a stall is caught up only as far as the longest take", 0,
       {{10 * kMs, 441}, {2010 * kMs, kLongest}, {2020 * kMs, 441}, {2030 * kMs, 441}}},
      // 100 and 120 hours: frames times nanoseconds would pass 64 bits.
      {"days of play keep the count exact", 0,
       {{360000000 * kMs, kLongest}, {432000000 * kMs, kLongest}, {432000000 * kMs + 10 * kMs, 441}}},
  };
  for (const Case& c : cases) {
    WallClockPace pace(kRate, kLongest);
    EXPECT_EQ(pace.Take(c.start + kMs), 0) << c.what << ": not started";
    pace.Start(c.start);
    for (size_t i = 0; i < c.calls.size(); ++i)
      ASSERT_EQ(pace.Take(c.calls[i].at), c.calls[i].frames) << c.what << ", call " << i;
  }
}

TEST(WallClockPace, TheTakesAddUpToRealTime) {
  // Calls of uneven spacing, as a loaded machine wakes the driver: what
  // they took together is what the time since the start makes due.
  WallClockPace pace(kRate, kLongest);
  pace.Start(3 * kMs);
  int64_t total = 0;
  uint64_t at = 3 * kMs;
  for (int i = 0; i < 2000; ++i) {
    at += (10 + static_cast<uint64_t>(i * 7 % 5)) * kMs + static_cast<uint64_t>(i * 7919 % 1000) * 1000;
    total += pace.Take(at);
  }
  EXPECT_EQ(total, static_cast<int64_t>((at - 3 * kMs) * kRate / 1000000000));
}

}  // namespace
