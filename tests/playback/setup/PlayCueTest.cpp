// The playlist player's cue of a deck, set from the player's threads and
// from the load thread at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "playback/setup/CTessoSetup.h"

namespace {

// A load that brings its own song data gets the cue of before it back,
// unless the player set a new start meanwhile.
TEST(PlayCue, ARestoreKeepsAStartSetDuringTheLoad) {
  const struct {
    const char* what;
    void (*during)(CTessoSetup&);
    bool restored;
    int state;
    LONGLONG countdown;
  } rows[] = {
      {"nothing changed", [](CTessoSetup&) {}, true, 3, 220500},
      {"the load's own cue block", [](CTessoSetup& s) { s.SetPlayCue({7, 70, 700}); }, true, 3, 220500},
      {"a start set by the player", [](CTessoSetup& s) { s.SetPlayStart(1, 0); }, false, 1, 0},
      {"a start, then the load's cue", [](CTessoSetup& s) {
         s.SetPlayStart(5, 44100);
         s.SetPlayCue({7, 70, 700});
       },
       false, 7, 70},
  };
  for (const auto& row : rows) {
    CTessoSetup setup;
    setup.SetPlayCue({3, 220500, 1000});
    const CTessoSetup::TPlayCueMark mark = setup.MarkPlayCue();
    row.during(setup);
    EXPECT_EQ(setup.RestorePlayCue(mark), row.restored) << row.what;
    EXPECT_EQ(setup.GetPlayCue().state, row.state) << row.what;
    EXPECT_EQ(setup.GetPlayCue().countdown, row.countdown) << row.what;
  }
}

// Each writer sets the three fields together; a reader on another thread
// sees one writer's cue or the other's, never a mix.
TEST(PlayCue, AReaderOnAnotherThreadNeverSeesATornCue) {
  CTessoSetup setup;
  setup.SetPlayCue({1, 100, 1000});
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) {
      if (i % 2) setup.SetPlayCue({1, 100, 1000});
      else setup.SetPlayStart(5, 500);
    }
    done = true;
  });
  int torn = 0;
  while (!done) {
    const CTessoSetup::TPlayCue cue = setup.GetPlayCue();
    const bool first = cue.state == 1 && cue.countdown == 100 && cue.reference == 1000;
    const bool second = cue.state == 5 && cue.countdown == 500 && cue.reference == 0;
    if (!first && !second) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
