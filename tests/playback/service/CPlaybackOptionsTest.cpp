// The Audio page's view of the play engine, on SDL's dummy driver: the
// devices it lists, the buffers it shows, and the restart its OK makes.
#include "playback/service/CPlaybackOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <atomic>
#include <string>
#include <thread>

#include "app/core/CKestruneApp.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "platform/media/DirectSound.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/service/CPlaybackService.h"
#include "playback/unit/IPlaybackHost.h"
#include "tests/support/FakeCaptureDevice.h"
#include "tests/support/TempDir.h"

namespace {

class CPlaybackOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(playback.Create());
  }
  std::recursive_mutex lock;
  CPlaybackService playback{nullptr, lock};
  CPlaybackOptions options{playback};
};

TEST_F(CPlaybackOptionsTest, ThePageShowsTheDevicesAndBuffers) {
  TAudioEngineState state;
  ASSERT_TRUE(options.GetAudioState(state));
  EXPECT_EQ(state.bufferSize, 352800u);
  EXPECT_EQ(state.latency, 88200u) << "a quarter of the buffer by default";
  EXPECT_EQ(state.diskBuffer, 262144u);
  EXPECT_EQ(state.bytesPerSecond, 176400u);
  ASSERT_FALSE(state.devices.empty());
  EXPECT_FALSE(state.devices[0].hasId) << "the default device first";
  EXPECT_FALSE(state.hasDevice) << "none chosen yet";
}

TEST_F(CPlaybackOptionsTest, OkRestartsTheEngine) {
  ASSERT_TRUE(options.PrepareOutput());
  CPlayEngine& engine = *playback.GetEngine();
  EXPECT_FALSE(engine.IsStopped());
  EXPECT_TRUE(options.ChangeAudioBuffers(705600, 176400));
  EXPECT_EQ(engine.GetDeviceBytes(), 705600);
  EXPECT_EQ(engine.GetMixBlockFrames(), 22050);
  EXPECT_EQ(engine.GetFastWriteBytes(), 176400);
  EXPECT_FALSE(engine.IsStopped()) << "playing again on the new buffer";
  EXPECT_FALSE(options.ChangeAudioBuffers(352800, 400000)) << "a latency longer than the buffer";

  // A device that is gone: the restart falls back to the default one.
  const GUID gone = platform::media::SoundDeviceGuid("a card that was unplugged");
  options.SetOutputDevice(&gone, "a card that was unplugged");
  EXPECT_FALSE(engine.IsStopped());
  GUID chosen{};
  std::string name;
  playback.GetHost().GetOutputDevice(0, chosen, name);
  EXPECT_EQ(chosen.Data1, 0u);
  EXPECT_EQ(name, "primary sound-driver");
}

// The end of the run keeps what the engine ran with: the settings record
// gets its buffers and units, which the settings' save then writes.
TEST(CPlaybackServiceFinish, TheEnginesBuffersGoToTheSettingsRecordAndItsOutputStops) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  CKestruneApp app;
  std::recursive_mutex lock;
  CPlaybackService playback{&app, lock};
  ASSERT_TRUE(playback.Create());
  lumira::test::FakeCaptureBuffer card(88200);
  lumira::test::FakeCaptureDevice::current = &card;
  CDSCaptureEngine capture(88200, nullptr, nullptr, &lumira::test::FakeCaptureDevice::Create);
  capture.SetEnabled(TRUE);
  ASSERT_TRUE(capture.CreateCapture());
  ASSERT_TRUE(capture.Start());
  ASSERT_TRUE(card.capturing);
  playback.SetCaptureEngine(&capture);
  CPlaybackOptions options{playback};
  ASSERT_TRUE(options.PrepareOutput());
  ASSERT_TRUE(options.ChangeAudioBuffers(705600, 176400));
  playback.GetEngine()->SetFileBufferSize(524288);
  CAppSettingsRecord& record = app.GetSettingsRecord();
  ASSERT_TRUE(record.SetInt("DSound", "DSBufferSize", 352800));
  // A count the engine cannot drive: it runs one unit, which is kept.
  ASSERT_TRUE(record.SetInt("DSound", "AnzPlayUnits", 3));
  playback.Finish();
  EXPECT_EQ(record.GetInt("DSound", "DSBufferSize"), 705600);
  EXPECT_EQ(record.GetInt("DSound", "DSWriteLen_Fast"), 176400);
  EXPECT_EQ(record.GetInt("DSound", "FileBufferSize"), 524288);
  EXPECT_EQ(record.GetInt("DSound", "AnzPlayUnits"), 1);
  EXPECT_TRUE(playback.GetEngine()->IsStopped());
  EXPECT_FALSE(card.capturing) << "the recording input stopped";
  playback.SetCaptureEngine(nullptr);
  playback.Destroy();
  lumira::test::FakeCaptureDevice::current = nullptr;
  unsetenv("LUMIRA_COMMON_DIR");
}

}  // namespace

// What the rendering engine's ticks ask of the sound: online unless the
// engine is gone or offline, playing while a voice plays, and never made to
// wait for a player lock held elsewhere.
TEST_F(CPlaybackOptionsTest, TheVideoPlayStateFollowsTheEngine) {
  CPlayEngine& engine = *playback.GetEngine();
  bool plays = true;
  EXPECT_TRUE(playback.GetVideoPlayState(&plays));
  EXPECT_FALSE(plays) << "no voice plays";
  engine.GetVoice(3)->state = CPlayEngine::kPlaying;
  EXPECT_TRUE(playback.GetVideoPlayState(&plays));
  EXPECT_TRUE(plays);
  engine.SetOfflineMode(TRUE);
  EXPECT_FALSE(playback.GetVideoPlayState(&plays)) << "offline";
  engine.SetOfflineMode(FALSE);
  engine.GetVoice(3)->state = 0;
  std::atomic<bool> busy{false};
  std::thread holder([&] {
    std::lock_guard hold(lock);
    busy = true;
    while (busy) std::this_thread::yield();
  });
  while (!busy) std::this_thread::yield();
  plays = true;
  EXPECT_TRUE(playback.GetVideoPlayState(&plays)) << "a busy lock counts as online";
  EXPECT_FALSE(plays);
  busy = false;
  holder.join();
  playback.Destroy();
  EXPECT_FALSE(playback.GetVideoPlayState(&plays)) << "no engine";
}
