// Length conversions stop at the longest length whose 100-ns value fits 64
// bits; beyond it, and below zero, a length is unknown.
#include "files/model/MediaLength.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using namespace media_length;

// Each row pairs a computed value with its expected one; a yes-or-no check fits the same columns
// because a bool converts to 0 or 1.
TEST(MediaLength, ConversionsAreExactInsideTheRangeAndUnknownOutside) {
  // As a tick count this is refused although it fits 64 bits, so the accepted range ends below it.
  constexpr LONGLONG kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* what;
    LONGLONG got, expected;
  } cases[] = {
      {"one second of samples", SamplesFromMs(1000), 44100},
      {"the longest length", SamplesFromMs(kMaxMs), kMaxSamples},
      {"one ms more", SamplesFromMs(kMaxMs + 1), kUnknown},
      {"negative ms", SamplesFromMs(-5), kUnknown},
      {"one second of ticks", TicksFromSamples(44100), 10000000},
      {"the most samples", TicksFromSamples(kMaxSamples) > 0, true},
      {"one sample more", TicksFromSamples(kMaxSamples + 1), kUnknown},
      {"ticks back to samples", SamplesFromTicks(10000000), 44100},
      {"the largest ticks", SamplesFromTicks(kMax), kUnknown},
      {"negative ticks", SamplesFromTicks(-1), kUnknown},
      {"frames at 25 per second", MsFromFrames(50, 25), 2000},
      {"a rate of zero", MsFromFrames(50, 0), kUnknown},
      {"a rate that is not a number", MsFromFrames(50, std::numeric_limits<double>::quiet_NaN()), kUnknown},
      {"a vanishing rate", MsFromFrames(4294967295.0, 1.0 / 4294967295.0), kUnknown},
  };
  // The vanishing rate would give about 1.8e22 ms, far past the range. A rate that is not a number
  // fails every ordering comparison, so it needs its own row.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

}  // namespace
