// The main controller without a player and with the playback subsystem's
// playlists and engine as the test makes them.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "tests/playback/service/RecordingPlayEngine.h"

namespace {

// Knows nothing but its id, which is enough to tell which playlist the controller asked for.
class Playlist : public ISetupPlaylist {
 public:
  explicit Playlist(int id) : m_id(id) {}
  int GetListId() const override { return m_id; }

 private:
  int m_id;
};

using Engine = lumira::test::RecordingPlayEngine;

// Registers itself as the global playback services for as long as it lives. A test declares it
// before the controller, so the services are there when the controller is built and are withdrawn
// after it is gone.
class Playback : public IPlaybackServices {
 public:
  Playback() { SetPlaybackServices(this); }
  ~Playback() override { SetPlaybackServices(nullptr); }
  std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) override {
    return std::make_unique<Playlist>(listId);
  }
  IPlayEngine* GetPlayEngine() override { return &engine; }
  Engine engine;
};

TEST(CTessoMain, SetupPlaylistsByListId) {
  Playback playback;
  CTessoMain controller;
  // Several list ids can share one playlist: 2954 and 2962 both answer with the playlist whose own
  // id is 2950. Ids without a playlist, 0 and negative ones give null.
  struct Case {
    int listId;
    int playlist;  // 0 none
  } cases[] = {{2950, 2950}, {2954, 2950}, {2962, 2950}, {2951, 2951}, {2957, 0},
               {2959, 0},    {2961, 0},    {0, 0},       {-1, 0}};
  for (const Case& c : cases) {
    ISetupPlaylist* playlist = controller.GetSetupPlaylist(c.listId);
    if (c.playlist == 0) {
      EXPECT_EQ(playlist, nullptr) << c.listId;
    } else {
      ASSERT_NE(playlist, nullptr) << c.listId;
      EXPECT_EQ(playlist->GetListId(), c.playlist) << c.listId;
    }
  }
}

TEST(CTessoMain, WithoutAPlayerEveryAnswerIsNull) {
  CTessoMain controller;
  EXPECT_EQ(controller.GetSetupPlaylist(2950), nullptr) << "no playback subsystem, no playlists";
  EXPECT_EQ(controller.GetPlayerPlaylist(), nullptr);
  for (int index : {-1, 0, 1, 2}) EXPECT_EQ(controller.GetSetup(index), nullptr) << index;
  EXPECT_EQ(controller.GetListbox(2950), nullptr) << "no main window";
  EXPECT_EQ(controller.CountLoadedSetups(), 0);
  EXPECT_TRUE(controller.AreSetupsEmpty());
  EXPECT_EQ(controller.GetCrossfadeLength(), 0);
  EXPECT_EQ(controller.StepCrossfade(0), 1);
  EXPECT_EQ(controller.GetActiveListId(), 2951);
  EXPECT_FALSE(controller.SetActiveListId(2950)) << "no main window to show it";
  EXPECT_EQ(controller.GetActiveListId(), 2951);
  // The mark is set although no setup exists, so looking up the first marked setup still has to
  // give null.
  controller.SetSetupMark(0, true);
  EXPECT_EQ(controller.GetFirstMarkedSetup(), nullptr);
  EXPECT_EQ(controller.SetPlayMode(5), 1);
  EXPECT_EQ(controller.GetPlayMode(), 5);
  // A tick without a player has nothing to forward and must simply return.
  controller.OnAudioTick(0);
}

TEST(CTessoMain, SetupMarksFromManyThreads) {
  CTessoMain controller;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&controller, t] {
      for (int round = 0; round < 2000; ++round) {
        controller.SetSetupMark(t, true);
        controller.SetSetupMark(t, false);
        // Each thread writes its own bit t. In the last round, 1999, the condition is true for
        // even t and false for odd t, so bits 0, 2, 4 and 6 remain: 0x55. An update that read and
        // wrote the shared mask in separate steps could lose another thread's bit.
        controller.SetSetupMark(t, (t % 2) == 0 || round < 1999);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(controller.GetSetupMask(), 0x55u) << "every thread's last word stands, no other bit changed";
  controller.SetSetupMark(1, true);
  EXPECT_EQ(controller.GetSetupMask(), 0x57u);
  // Bit 32 is past the end of a 32-bit mask, so the call must leave the mask alone.
  controller.SetSetupMark(32, true);
  EXPECT_EQ(controller.GetSetupMask(), 0x57u) << "no such bit";
}

TEST(CFadeTimer, ProgressOnTheEnginesClock) {
  Engine engine;
  // The timer takes its start from the first question asked with an engine, not from SetDuration.
  // Started at 5000 with a length of 1000, it gives 250 / 1000 = 0.25 at 5250 and is held at 1 by
  // 9000. Reaching 1 ends the fade, so the question at 9100 starts another from 0.
  CFadeTimer timer;
  EXPECT_EQ(timer.GetProgress(nullptr), 1.0f) << "without an engine a fade is over";
  timer.SetDuration(1000);
  engine.now = 5000;
  EXPECT_EQ(timer.GetProgress(&engine), 0.0f) << "the first question starts the fade";
  EXPECT_FALSE(timer.IsFinished());
  engine.now = 5250;
  EXPECT_FLOAT_EQ(timer.GetProgress(&engine), 0.25f);
  engine.now = 9000;
  EXPECT_EQ(timer.GetProgress(&engine), 1.0f) << "clamped";
  EXPECT_TRUE(timer.IsFinished());
  engine.now = 9100;
  EXPECT_EQ(timer.GetProgress(&engine), 0.0f) << "a finished fade starts anew";
  timer.SetDuration(0);
  EXPECT_EQ(timer.GetProgress(&engine), 1.0f) << "a length of 0 finishes at once";
}

// Keeps the controller passed with each crossfade notice, so a test can check both how often it
// was told and by whom.
class LengthListener : public ITessoMainListener {
 public:
  void OnFastForward(int, BOOL) override {}
  void OnNextTitle(int) override {}
  void OnRewind(int, BOOL) override {}
  void OnPreviousTitle(int) override {}
  void OnSetupRateChanged(int, DWORD) override {}
  void OnMidiEvent(DWORD, int, BOOL) override {}
  void OnCrossfadeLengthChanged(IPlaybackController* controller) override { told.push_back(controller); }
  std::vector<IPlaybackController*> told;
};

TEST(CTessoMain, CrossfadeLengthIsToldToListeners) {
  CTessoMain controller;
  LengthListener listener;
  controller.AddListener(&listener);
  controller.SetCrossfadeLength(5000);
  ASSERT_EQ(listener.told.size(), 1u);
  EXPECT_EQ(listener.told[0], &controller);
  EXPECT_EQ(controller.GetFadeTimer().GetDuration(), 5000u);
  controller.SetCrossfader(200);
  // 200 is beyond the crossfader's range and is held at its upper end, 126.
  EXPECT_EQ(controller.GetCrossfader(), 126);
}

}  // namespace
