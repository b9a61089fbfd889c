// What the visualisers and the effects that keep time learn from the play
// engine the program creates: the sound it plays and the playing song's
// tempo, on SDL's dummy driver with the engine rendering offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "effects/core/PlayingSong.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/midi/CMidiSong.h"
#include "playback/service/CPlaybackService.h"
#include "playback/unit/CPlayUnit.h"

namespace {

// Counted in frames; the buffers hold two samples for each, left and right in turn.
constexpr int kHeard = 1024;

// Gives each test a running engine that renders only when asked, and a looping test tone. The slot
// points to the tone, and both are declared after the service and so would be destroyed before it;
// TearDown therefore ends the service itself while they still exist.
class HeardAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the output is opened, as SDL picks its audio driver then.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    service = std::make_unique<CPlaybackService>(nullptr, lock);
    ASSERT_TRUE(service->Create());
    engine = service->GetEngine();
    ASSERT_TRUE(engine->StartOutput());
    engine->SetOfflineMode(TRUE);
    tone.Create(44100, CAudioBuffer::kShort);
    auto* samples = static_cast<int16_t*>(tone.GetFramePtr(0));
    // One second of 1 kHz at half of full scale, the same in both channels. It holds exactly 1000
    // periods, so the loop joins without a jump that would add crossings.
    for (int i = 0; i < 44100; ++i)
      samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(16384 * std::sin(2 * M_PI * 1000.0 * i / 44100.0));
    slot.samples = &tone;
    slot.looping = true;
  }
  void TearDown() override {
    // A test's sequencer is a local of its body and already gone here, so the pointer is cleared
    // before the engine ends. The engine is null when the test has ended the service itself.
    if (engine) engine->GetSong(0).sequencer = nullptr;
    service.reset();
  }

  std::recursive_mutex lock;
  std::unique_ptr<CPlaybackService> service;
  CPlayEngine* engine = nullptr;
  CAudioBuffer tone;
  TPlaySlot slot;
};

TEST_F(HeardAudio, TheVisualisersHearTheLastMixedFrames) {
  int voice = -1;
  engine->StartVoice(&slot, &voice, 60, 127, 0);
  constexpr int kBlock = 4410;
  // The size is in bytes: 4410 frames of two 16-bit samples make 17,640.
  engine->RenderBlockForExport(kBlock * 4, FALSE);
  engine->RenderBlockForExport(kBlock * 4, FALSE);
  std::vector<int16_t> heard(2 * kHeard);
  ASSERT_TRUE(effects::TakePlayingAudio(heard.data(), kHeard));
  // The block's end in the mix, as the device gets it.
  const auto* mix = static_cast<const float*>(engine->GetUnit(0)->GetMixRing()->GetFramePtr(kBlock - kHeard));
  int worst = 0;
  int crossings = 0;
  for (int i = 0; i < 2 * kHeard; ++i) {
    worst = std::max(worst, std::abs(heard[static_cast<size_t>(i)] - static_cast<int>(std::lround(mix[i] * 32767.0))));
    // Compares a sample with the one before it in the same channel, two places back, and counts
    // the left channel only.
    if (i >= 2 && (heard[static_cast<size_t>(i - 2)] < 0) != (heard[static_cast<size_t>(i)] < 0) && i % 2 == 0)
      ++crossings;
  }
  // The float mix is scaled to 16 bits here and in the engine separately, so rounding may differ
  // by one.
  EXPECT_LE(worst, 1);
  // 1,024 frames of 1 kHz hold 23.2 periods.
  EXPECT_NEAR(crossings, 46, 2);
  EXPECT_NEAR(*std::max_element(heard.begin(), heard.end()), 16384, 40);

  std::vector<int16_t> tooMany(2 * 200000);
  EXPECT_FALSE(effects::TakePlayingAudio(tooMany.data(), 200000)) << "more than the copy ring holds";
  // The frames rendered before are still recent, yet they must not be handed out once the output
  // has stopped.
  engine->StopOutput();
  EXPECT_FALSE(effects::TakePlayingAudio(heard.data(), kHeard)) << "a stopped output plays nothing";
}

TEST_F(HeardAudio, TheTempoIsThePlayingSongsAndGoesWithTheEngine) {
  EXPECT_EQ(effects::GetSongTempo(), effects::kDefaultTempo) << "no song plays";
  CMidiSong sequencer(96.0, 1000);
  // The song is attached but not yet playing, so its tempo of 96 must not show until the state
  // changes.
  engine->GetSong(0).sequencer = &sequencer;
  engine->GetSong(0).tempo = 96.0;
  EXPECT_EQ(effects::GetSongTempo(), effects::kDefaultTempo) << "a stopped song keeps no time";
  sequencer.SetPlayState(CMidiSong::kPlaying);
  EXPECT_EQ(effects::GetSongTempo(), 96.0);
  sequencer.SetPlayState(CMidiSong::kPaused);
  EXPECT_EQ(effects::GetSongTempo(), effects::kDefaultTempo);
  engine->GetSong(0).sequencer = nullptr;
  // The effects functions take no engine as an argument, so they have to forget this one when it
  // ends and answer as if nothing played.
  service.reset();
  engine = nullptr;
  std::vector<int16_t> heard(2 * kHeard);
  EXPECT_FALSE(effects::TakePlayingAudio(heard.data(), kHeard)) << "the engine's end withdraws its sound";
  EXPECT_EQ(effects::GetSongTempo(), effects::kDefaultTempo);
}

}  // namespace
