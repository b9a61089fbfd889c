// The effects that depend on earlier frames or on the song's time: echo,
// motion detection, stroboscope and move.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "effects/colour/CVidEffPalette.h"
#include "effects/core/CEffectBlock.h"
#include "effects/core/CVidParam.h"
#include "effects/core/PlayingSong.h"
#include "effects/time/CMarkerStrob.h"
#include "effects/time/CMotionDetect.h"
#include "effects/time/CMoveConstant.h"
#include "effects/time/CStroboscop.h"
#include "effects/time/CStroboscopEffectGroup.h"
#include "effects/time/CVidEffEcho.h"
#include "platform/kernel/TestClock.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

class ClockScope {
 public:
  explicit ClockScope(platform::TestClock& clock) { platform::Clock::Install(&clock); }
  ~ClockScope() { platform::Clock::Install(nullptr); }
};

TEST(Echo, HistoriesOfTwoContextsDoNotMix) {
  CVidEffEcho echo{CVidEffDescriptor{}};
  const TestFrame dark = TestFrame::Filled(20, 10, 0, 0, 0);
  const TestFrame bright = TestFrame::Filled(20, 10, 220, 220, 220);
  // Context 1 has seen dark frames, context 2 bright ones.
  for (int i = 0; i < 3; ++i) {
    TestFrame a = dark, b = bright;
    echo.Process(a.data(), a.size(), 20, 10, 1, nullptr);
    echo.Process(b.data(), b.size(), 20, 10, 2, nullptr);
    EXPECT_EQ(a.Pixel(5, 5)[0], 0);
    EXPECT_EQ(b.Pixel(5, 5)[0], 220) << "a constant frame stays constant";
  }
  // Now both see the other's picture: each fades from its own history.
  TestFrame a = bright, b = dark;
  echo.Process(a.data(), a.size(), 20, 10, 1, nullptr);
  echo.Process(b.data(), b.size(), 20, 10, 2, nullptr);
  EXPECT_EQ(a.Pixel(5, 5)[1], 220 / 11);
  EXPECT_EQ(b.Pixel(5, 5)[1], 10 * 220 / 11);
  // Eleven frames bring the new picture about two thirds of the way in
  // (1 - (10/11)^11); then it settles within the integer rounding.
  for (int i = 1; i < 11; ++i) {
    a = bright;
    echo.Process(a.data(), a.size(), 20, 10, 1, nullptr);
  }
  EXPECT_NEAR(a.Pixel(5, 5)[2], 220 * (1 - std::pow(10.0 / 11, 11)), 6);
  for (int i = 0; i < 100; ++i) {
    a = bright;
    echo.Process(a.data(), a.size(), 20, 10, 1, nullptr);
  }
  EXPECT_GE(a.Pixel(5, 5)[2], 209);
}

TEST(Echo, HistoriesAreDroppedBySizeAndBySeventhContext) {
  CVidEffEcho echo{CVidEffDescriptor{}};
  TestFrame f = TestFrame::Filled(8, 4, 50, 50, 50);
  for (int id = 1; id <= 6; ++id) echo.Process(f.data(), f.size(), 8, 4, id, nullptr);
  EXPECT_EQ(echo.GetHistory().GetBufferCount(), 6);
  echo.Process(f.data(), f.size(), 8, 4, 7, nullptr);
  EXPECT_EQ(echo.GetHistory().GetBufferCount(), 1);
  EXPECT_TRUE(echo.GetHistory().HasBuffer(7));
  TestFrame wider = TestFrame::Filled(9, 4, 50, 50, 50);
  echo.Process(f.data(), f.size(), 8, 4, 1, nullptr);
  echo.Process(wider.data(), wider.size(), 9, 4, 1, nullptr);
  EXPECT_EQ(echo.GetHistory().GetBufferCount(), 1);
  EXPECT_FALSE(echo.GetHistory().HasBuffer(7));
}

bool SameColour(const uint8_t* p, const CVidEffPalette::Colour& c) {
  return p[0] == c.blue && p[1] == c.green && p[2] == c.red;
}

TEST(MotionDetect, AStillPictureSettlesAndMovementShows) {
  const struct {
    const char* what;
    CMotionDetectRecord record;
  } cases[] = {
      {"accumulating, as Motion detection 1", {0, 0, 800, 50, "Palette\\Radar.bmp"}},
      {"plain difference, as pure MotionDetect", {5, 1, 800, 10, "Palette\\Echo4.bmp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CMotionDetect motion(c.record, CVidEffDescriptor{});
    ASSERT_TRUE(motion.GetPalette().IsLoaded());
    const CVidEffPalette& palette = motion.GetPalette();
    const TestFrame still = TestFrame::Filled(16, 8, 90, 90, 90);
    for (int i = 0; i < 4; ++i) {
      TestFrame f = still;
      motion.Process(f.data(), f.size(), 16, 8, 3, nullptr);
      EXPECT_TRUE(SameColour(f.Pixel(3, 3), palette.Entry(0))) << "a still picture paints entry 0";
    }
    // One pixel moves: its difference (3 x 100) is painted; with the
    // accumulator, minus the offset.
    TestFrame moved = still;
    moved.Set(3, 3, 190, 190, 190);
    motion.Process(moved.data(), moved.size(), 16, 8, 3, nullptr);
    const int level = c.record.shift == 5 ? 300 : 300 - c.record.offset;
    EXPECT_TRUE(SameColour(moved.Pixel(3, 3), palette.Entry(level)));
    EXPECT_TRUE(SameColour(moved.Pixel(4, 3), palette.Entry(0)));
    // Another context has its own history: its first frame is still.
    TestFrame other = TestFrame::Filled(16, 8, 190, 190, 190);
    motion.Process(other.data(), other.size(), 16, 8, 4, nullptr);
    EXPECT_TRUE(SameColour(other.Pixel(3, 3), palette.Entry(0)));
  }
}

TEST(Stroboscope, HoldsBetweenPeriodsPerContext) {
  platform::TestClock clock(1000);
  ClockScope scope(clock);
  // Tempo 120, exponent 2: the period is trunc(7500 / 120) * 2 = 124 ms.
  CStroboscop strobe(2, CVidEffDescriptor{});
  EXPECT_EQ(strobe.GetMultiplier(), 2);
  EXPECT_TRUE(strobe.IsDue(1));
  EXPECT_TRUE(strobe.IsDue(2)) << "a new context starts due";
  clock.AdvanceMilliseconds(60);
  EXPECT_FALSE(strobe.IsDue(1));
  EXPECT_FALSE(strobe.IsDue(2));
  clock.AdvanceMilliseconds(63);  // 123 ms
  EXPECT_FALSE(strobe.IsDue(1));
  clock.AdvanceMilliseconds(1);  // 124 ms: one frame through for each
  EXPECT_TRUE(strobe.IsDue(1));
  EXPECT_FALSE(strobe.IsDue(1));
  EXPECT_TRUE(strobe.IsDue(2));

  // A faster song shortens the period.
  effects::SetSongTempoSource([] { return 240.0; });
  clock.AdvanceMilliseconds(62);  // trunc(7500 / 240) * 2 = 62
  EXPECT_TRUE(strobe.IsDue(1));
  effects::SetSongTempoSource({});

  CStroboscop still(0, CVidEffDescriptor{});
  for (int i = 0; i < 5; ++i, clock.AdvanceMilliseconds(1000)) EXPECT_FALSE(still.IsDue(1)) << "still image holds";
}

TEST(Stroboscope, TheGroupHoldsTheLayerFromBeatToBeat) {
  platform::TestClock clock(1000);
  ClockScope scope(clock);
  CStroboscopEffectGroup group;
  CStroboscopEffectGroup::SetCurrent(&group);
  CStroboscop strobe(3, CVidEffDescriptor{});  // 4 x 62 = 248 ms at 120
  CEffectBlock block;
  TestFrame f(4, 4);
  std::vector<int> drawn;
  for (int frame = 0; frame < 25; ++frame, clock.AdvanceMilliseconds(40)) {
    group.Begin(f.data(), f.size(), 4, 4, 9, nullptr, &block);
    strobe.Process(f.data(), f.size(), 4, 4, 9, nullptr);
    group.End();
    if (block[effectblock::kDoNotDraw] == 0) drawn.push_back(frame);
  }
  // Frames every 40 ms: one picture per 248 ms period, held in between.
  EXPECT_EQ(drawn, (std::vector<int>{0, 7, 14, 21}));
  strobe.OnTriggerOff(&block);
  EXPECT_EQ(block[effectblock::kDoNotDraw], 0);

  CMarkerStrob marker{CVidEffDescriptor{}};
  group.Begin(f.data(), f.size(), 4, 4, 9, nullptr, &block);
  marker.Process(f.data(), f.size(), 4, 4, 9, nullptr);
  group.End();
  EXPECT_EQ(block[effectblock::kDoNotDraw], 1);
  CStroboscopEffectGroup::SetCurrent(nullptr);
}

TEST(MoveConstant, ShiftsByItsShareOfTheFrame) {
  CMoveConstant move(1, 0, CVidEffDescriptor{}, 0);
  TestFrame f(320, 4);  // no padding: pixels run on into the next row
  for (int x = 0; x < 320; ++x)
    for (int y = 0; y < 4; ++y) f.Set(x, y, static_cast<BYTE>(x), static_cast<BYTE>(y), 7);
  const TestFrame before = f;
  move.Process(f.data(), f.size(), 320, 4, 0, nullptr);
  EXPECT_EQ(f.Pixel(10, 2)[0], before.Pixel(7, 2)[0]) << "3 pixels to the right";
  EXPECT_EQ(f.Pixel(1, 2)[0], before.Pixel(318, 1)[0]) << "from the end of the row below";

  // A padded frame moves row by row; padding stays out of the picture.
  CMoveConstant padded(10, 25, CVidEffDescriptor{}, 0);
  TestFrame g(21, 8);
  for (int x = 0; x < 21; ++x)
    for (int y = 0; y < 8; ++y) g.Set(x, y, static_cast<BYTE>(x + 1), static_cast<BYTE>(y + 1), 9);
  const TestFrame start = g;
  padded.Process(g.data(), g.size(), 21, 8, 0, nullptr);
  // f = 2 columns, n = 2 rows; the first rows are erased.
  EXPECT_EQ(g.Pixel(5, 4)[0], start.Pixel(3, 2)[0]);
  EXPECT_EQ(g.Pixel(5, 4)[1], start.Pixel(3, 2)[1]);
  EXPECT_EQ(g.Pixel(5, 0)[1], 0);
  EXPECT_EQ(g.Pixel(5, 1)[1], 0);
}

}  // namespace

namespace {

TEST(Echo, EveryBytePairBlendsToTheIntegerEleventh) {
  // One frame per history byte: the frame bytes run through 0-255.
  for (int history = 0; history < 256; history += 51) {
    CVidEffEcho echo{CVidEffDescriptor{}};
    lumira::test::TestFrame first = lumira::test::TestFrame::Filled(256, 1, static_cast<BYTE>(history),
                                                                    static_cast<BYTE>(history), static_cast<BYTE>(history));
    echo.Process(first.data(), first.size(), 256, 1, 0, nullptr);
    lumira::test::TestFrame f(256, 1);
    for (int x = 0; x < 256; ++x) f.Set(x, 0, static_cast<BYTE>(x), static_cast<BYTE>(x), static_cast<BYTE>(x));
    echo.Process(f.data(), f.size(), 256, 1, 0, nullptr);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(f.Pixel(x, 0)[0], (x + 10 * history) / 11) << x << " over " << history;
  }
}

}  // namespace
