// The audio pump's step: the frames the engine asks for are rendered into
// its units' ring in one part, or in two where they pass the ring's end,
// each part after the players' step, and written to the devices under the
// player lock.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "playback/service/CPlaybackService.h"
#include "tests/playback/service/RecordingPlayEngine.h"

namespace {

using Engine = lumira::test::RecordingPlayEngine;

// One engine with a ring of 1000 frames runs all the cases. At position 900 with 250 frames due,
// 100 fit before the end and 150 go to the start, so the next position is 150. With 5000 due the
// amount is cut to 1000: 900 frames from position 100, then 100 from 0, which ends where it began.
TEST(AudioPumpStep, PartsSplitAtTheRingsEnd) {
  Engine engine;  // a ring of 1000 frames
  struct Case {
    int position, due;
    BOOL stopped;
    std::vector<std::pair<int, int>> rendered;
    std::vector<int> ticks;
    int next;
    const char* what;
  } cases[] = {
      {100, 200, FALSE, {{100, 200}}, {200}, 300, "inside the ring: one part"},
      {900, 250, FALSE, {{900, 100}, {0, 150}}, {100, 150}, 150, "passing the end: split in two"},
      {800, 200, FALSE, {{800, 200}}, {200}, 0, "reaching the end wraps to 0"},
      {500, 0, FALSE, {}, {0}, 500, "nothing due: nothing rendered, the players still step"},
      {1500, 10, FALSE, {{0, 10}}, {10}, 10, "a position beyond the ring starts at 0"},
      {100, 5000, FALSE, {{100, 900}, {0, 100}}, {900, 100}, 100, "more than the ring: one ring's worth"},
      {100, 200, TRUE, {{100, 200}}, {200}, 100, "a stopped engine writes nothing and keeps its position"},
  };
  for (const Case& c : cases) {
    engine.position = c.position;
    engine.due = c.due;
    engine.stopped = c.stopped;
    // The engine is reused, so its records are emptied for each case. Its modesApplied count is
    // left to run on and is checked after the loop.
    engine.rendered.clear();
    engine.written.clear();
    std::vector<int> ticks;
    PumpPlayEngine(engine, FALSE, [&](int frames) {
      // Before each step, as many parts must have been rendered as steps were taken. A part
      // rendered ahead of its step would make the first count one larger.
      EXPECT_EQ(engine.rendered.size(), ticks.size()) << "the players step before their part renders";
      ticks.push_back(frames);
    });
    EXPECT_EQ(engine.rendered, c.rendered) << c.what;
    EXPECT_EQ(ticks, c.ticks) << c.what;
    EXPECT_EQ(engine.position, c.next) << c.what;
    const std::vector<std::pair<int, int>> none;
    EXPECT_EQ(engine.written, c.stopped ? none : c.rendered) << c.what;
    EXPECT_FALSE(engine.locked) << c.what;
  }
  // Seven cases, one application each, including those with nothing due or a stopped engine.
  EXPECT_EQ(engine.modesApplied, 7);
}

TEST(AudioPumpStep, EveryUnitGetsEveryPartAndAnEmptyRingNothing) {
  Engine engine;
  engine.units = 2;
  engine.position = 950;
  engine.due = 100;
  int ticks = 0;
  PumpPlayEngine(engine, FALSE, [&](int) { ++ticks; });
  // The 100 frames split into 50 up to the end and 50 from 0. The second unit's writes are
  // recorded with 10000 added to the position, and a unit gets both its parts before the next
  // unit's turn.
  const std::vector<std::pair<int, int>> written = {{950, 50}, {0, 50}, {10950, 50}, {10000, 50}};
  EXPECT_EQ(engine.written, written);
  // The players step once for each part, not once for each unit, or two units would run them at
  // double speed.
  EXPECT_EQ(ticks, 2);

  engine.ringFrames = 0;
  engine.rendered.clear();
  ticks = 0;
  PumpPlayEngine(engine, FALSE, [&](int) { ++ticks; });
  EXPECT_TRUE(engine.rendered.empty()) << "a ring without frames renders nothing";
  EXPECT_EQ(ticks, 0) << "and the players wait";
  EXPECT_EQ(engine.modesApplied, 2) << "the unit mode applies even then";
}

}  // namespace
