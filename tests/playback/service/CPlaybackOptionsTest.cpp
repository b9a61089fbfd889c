// The Audio page's view of the play engine, on SDL's dummy driver: the
// devices it lists (the device manager's), the buffers it shows, and the
// restart its OK makes.
#include "playback/service/CPlaybackOptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/core/CKestruneApp.h"
#include "audio/capture/CCaptureEngineProvider.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "audio/capture/CDSDeviceManager.h"
#include "platform/media/DirectSound.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/service/CPlaybackService.h"
#include "playback/unit/CPlayUnit.h"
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
  // The program's device manager, which the page lists.
  CCaptureEngineProvider provider{nullptr};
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

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The page offers the device manager's list, the one its choice is kept
// against, and the choice goes to the manager's keys: a card chosen by an
// earlier version is offered as chosen, a card the system reported but that
// cannot be opened falls back to the primary driver, and the card chosen
// last is there again in the next run.
TEST(AudioPageDevices, TheListIsTheDeviceManagersAndTheChoiceIsKeptUnderItsKeys) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  CKestruneApp app;
  // What SDL's dummy driver lists besides its default.
  const std::string card = "System audio output device";
  const GUID cardId = platform::media::SoundDeviceGuid(card.c_str());
  app.WriteSettingBinary("DSound", "DeviceGuid0", &cardId, sizeof cardId);
  app.WriteSettingString("DSound", "DeviceName0", card.c_str());
  auto provider = std::make_unique<CCaptureEngineProvider>(&app);
  std::recursive_mutex lock;
  CPlaybackService playback{&app, lock};
  ASSERT_TRUE(playback.Create());
  CPlaybackOptions options{playback};
  ASSERT_TRUE(options.PrepareOutput());
  CPlayEngine& engine = *playback.GetEngine();
  EXPECT_EQ(engine.GetUnit(0)->GetDeviceName(), card) << "the engine opened the card stored by an earlier version";

  CDSDeviceManager& manager = *GetCaptureDeviceManager();
  ASSERT_EQ(manager.GetOutputCount(), 2) << "the primary driver and the dummy driver's card";
  // One more card as the system's enumeration reports it; SDL cannot open it.
  const GUID headsetId = platform::media::SoundDeviceGuid("USB headset");
  manager.AddOutputDevice(&headsetId, "USB headset");
  TAudioEngineState state;
  ASSERT_TRUE(options.GetAudioState(state));
  ASSERT_EQ(state.devices.size(), 3u) << "every entry of the manager, none else";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TAudioOutputDevice& shown = state.devices[static_cast<size_t>(i)];
    EXPECT_EQ(std::string(shown.name), std::string(manager.GetOutputName(i)));
    EXPECT_EQ(shown.hasId, i != 0) << "only the primary driver has no identifier";
    if (shown.hasId) EXPECT_TRUE(SameGuid(shown.id, manager.GetOutputEntry(i)->guid));
  }
  EXPECT_TRUE(state.hasDevice);
  EXPECT_TRUE(SameGuid(state.device, cardId)) << "the stored card is the page's choice";

  options.SetOutputDevice(&headsetId, "USB headset");
  EXPECT_FALSE(engine.IsStopped()) << "playing on the primary driver";
  EXPECT_EQ(engine.GetUnit(0)->GetDeviceName(), "primary sound-driver");
  EXPECT_EQ(manager.GetSelectedOutputGuid().Data1, 0u) << "the fallback is what is kept";

  options.SetOutputDevice(&cardId, CString(card.c_str()));
  EXPECT_EQ(engine.GetUnit(0)->GetDeviceName(), card);
  GUID stored{};
  DWORD size = sizeof stored;
  const GUID zero{};
  ASSERT_TRUE(app.GetSettingBinary("DS-Treiber GUID", "Data", &zero, sizeof zero, &stored, &size));
  EXPECT_TRUE(SameGuid(stored, cardId));
  EXPECT_EQ(std::string(app.GetSettingString("DS-Treiber GUID", "DS-Treiber Name", "")), card);

  // The next run: the selection slot empty, a new manager.
  provider.reset();
  app.GetOutputSelection() = CKestruneApp::TDeviceSelection{};
  provider = std::make_unique<CCaptureEngineProvider>(&app);
  ASSERT_TRUE(options.GetAudioState(state));
  EXPECT_TRUE(state.hasDevice);
  EXPECT_TRUE(SameGuid(state.device, cardId)) << "the card chosen last";
  EXPECT_EQ(state.devices.size(), 2u) << "the new manager lists what the system has";
  playback.Destroy();
  provider.reset();
  unsetenv("LUMIRA_COMMON_DIR");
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
