// The figures of the setups' time displays, the position fader and the
// crossfade menu.
#include <gtest/gtest.h>

#include "mainwnd/window/SetupTimeDisplay.h"

namespace {

using setuptime::TDeckTimes;
using setuptime::TFaderStep;

TEST(SetupTimeDisplay, LengthOrRemainingTime) {
  // 185000 less 60500 leaves 124500 ms; cut to 124 whole seconds, that reads "02 : 04".
  const TDeckTimes song{185000, 60500, true};  // 3:05 long, at 1:00.5
  struct Case {
    int flag;
    const TDeckTimes* times;
    // Counted at 44100 a second: 441000 gives 10 seconds and 44099 is cut to 0. Zero means no
    // sample position, and then the flag decides.
    WPARAM samples;
    const char* text;
    const char* what;
  } cases[] = {
      {0, &song, 0, "03 : 05", "the length"},
      {1, &song, 0, "02 : 04", "the remaining time, truncated"},
      {2, &song, 0, "00 : 00", "another flag shows nothing"},
      {-1, &song, 0, "00 : 00", "a negative flag shows nothing"},
      {0, &song, 441000, "00 : 10", "a sample position overrides the length"},
      {1, &song, 441000, "00 : 10", "and the remaining time"},
      {7, nullptr, 441000, "00 : 10", "and any flag, with no song"},
      {0, nullptr, 0, "00 : 00", "no song"},
      {0, &song, 44099, "00 : 00", "under a second"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(setuptime::FormatMinutesSeconds(setuptime::DisplaySeconds(c.flag, c.times, c.samples)), c.text)
        << c.what;
  // 3725 seconds are 62 times 60 and 5 over.
  EXPECT_EQ(setuptime::FormatMinutesSeconds(3725), "62 : 05") << "an hour stays in minutes";
}

TEST(SetupTimeDisplay, PositionFader) {
  const TDeckTimes song{200000, 0, true};
  // Differs from the song only in its last field, which says whether it can be sought.
  const TDeckTimes stream{200000, 0, false};
  struct Case {
    int code;
    // On a range of 1000, so 250 is a quarter of the way. Of 200 seconds, three quarters are left,
    // 150 seconds or "02 : 30". A position of 2000 is held at the end, fraction 1.
    long position;
    const TDeckTimes* times;
    TFaderStep::Kind kind;
    float fraction;
    const char* text;
    const char* what;
  } cases[] = {
      {4, 250, &song, TFaderStep::kSeek, 0.25f, "", "the release seeks"},
      {5, 250, &song, TFaderStep::kShowLeft, 0, "02 : 30", "a drag shows the time left from there"},
      {5, 1000, &song, TFaderStep::kShowLeft, 0, "00 : 00", "dragged to the end"},
      {4, 2000, &song, TFaderStep::kSeek, 1.0f, "", "beyond the range: the end"},
      {4, 250, &stream, TFaderStep::kNothing, 0, "", "a song that cannot be sought ignores the release"},
      {5, 250, &stream, TFaderStep::kNothing, 0, "", "and the drag"},
      {4, 250, nullptr, TFaderStep::kNothing, 0, "", "no song"},
  };
  for (const Case& c : cases) {
    const TFaderStep step = setuptime::StepPositionFader(c.code, c.position, 1000, c.times);
    EXPECT_EQ(step.kind, c.kind) << c.what;
    EXPECT_FLOAT_EQ(step.fraction, c.fraction) << c.what;
    EXPECT_EQ(step.text, c.text) << c.what;
  }
}

TEST(SetupTimeDisplay, CrossfadeMenuChecksOnlyItsTimes) {
  struct Case {
    int ms;
    // Zero stands for no menu item, as for 3000 and -1, which are not among the menu's times. No
    // crossfade, 0 ms, does have an item of its own.
    UINT item;
  } cases[] = {{0, 33993}, {1000, 33994}, {2000, 35179}, {5000, 33995}, {10000, 33996},
               {15000, 33997}, {20000, 35180}, {30000, 35181}, {3000, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(setuptime::CrossfadeItemOf(c.ms), c.item) << c.ms << " ms";
}

}  // namespace
