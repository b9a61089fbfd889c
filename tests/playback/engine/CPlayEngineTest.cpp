// The play engine rendering offline (faster than real time, as exports do)
// from voices that play sines the test makes, with the real sound output
// on SDL's dummy driver.
#include "playback/engine/CPlayEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/buffer/CTableInfo.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/midi/CMidiSong.h"
#include "playback/unit/CPlayUnit.h"
#include "playback/unit/IPlaybackHost.h"
#include "tests/playback/FakeSoundDevice.h"

namespace {

// A looping stereo sine of `frames` frames at full scale × `level`.
std::unique_ptr<CAudioBuffer> Sine(double hertz, double level, int frames = 44100) {
  auto buffer = std::make_unique<CAudioBuffer>();
  buffer->Create(static_cast<DWORD>(frames), CAudioBuffer::kShort);
  auto* samples = static_cast<int16_t*>(buffer->GetFramePtr(0));
  for (int i = 0; i < frames; ++i) {
    // A level of at most 1 keeps the value within 16 bits. A whole number of hertz over the
    // default 44,100 frames ends on a full period, so the loop joins without a step.
    const auto value = static_cast<int16_t>(32767 * level * std::sin(2 * M_PI * hertz * i / 44100.0));
    samples[2 * i] = samples[2 * i + 1] = value;
  }
  return buffer;
}

// Gives each test a started engine in offline mode. Its device buffer is 352,800 bytes, two
// seconds of 16-bit stereo at 44,100 Hz with 4 bytes a frame. lock and host are declared before
// the engine, so they also outlive it.
class CPlayEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine = std::make_unique<CPlayEngine>(352800, lock, host);
    ASSERT_TRUE(engine->Init());
    ASSERT_TRUE(engine->StartOutput());
    engine->SetOfflineMode(TRUE);
  }
  // The test body's buffers and slots are gone by now, while voices may still be linked to them.
  void TearDown() override { engine.reset(); }

  TPlaySlot Slot(CAudioBuffer* samples, int channel, int song = 0) {
    TPlaySlot slot;
    slot.samples = samples;
    slot.channel = channel;
    slot.song = song;
    slot.looping = true;
    return slot;
  }
  // Renders `frames` and answers the peak of the unit's ring over them,
  // as a fraction of full scale.
  double Render(int frames) {
    // The length is given in device bytes, 4 a frame, though the ring holds two floats a frame.
    // Each render starts at the ring's beginning, which is why the peak and Ring() read from 0.
    // GetPeak answers on the 16-bit scale, hence the division.
    engine->RenderBlockForExport(frames * 4, FALSE);
    return engine->GetUnit(0)->GetMixRing()->GetPeak(0, frames) / 32767.0;
  }
  const float* Ring() { return static_cast<const float*>(engine->GetUnit(0)->GetMixRing()->GetFramePtr(0)); }

  std::recursive_mutex lock;
  IPlaybackHost host;
  std::unique_ptr<CPlayEngine> engine;
};

TEST_F(CPlayEngineTest, SizesFollowTheDeviceBuffer) {
  // In numbers: an eighth of the buffer is 44,100 bytes or 11,025 frames, half is 176,400, and a
  // sixteenth is 22,050, which is cut to 22,048 to hold whole 4-byte frames.
  EXPECT_EQ(engine->GetMixBlockFrames(), 11025);
  EXPECT_EQ(engine->GetRelaxedWriteBytes(), 176400);
  EXPECT_EQ(engine->GetFastWriteBytes(), 22048) << "B / 16 until the setting is applied";
  EXPECT_TRUE(engine->SetWriteLength(88202)) << "cut down to whole frames";
  EXPECT_EQ(engine->GetFastWriteBytes(), 88200);
  EXPECT_FALSE(engine->SetWriteLength(352804)) << "longer than the device buffer";
  EXPECT_EQ(engine->GetFastWriteBytes(), 88200);
  engine->SetFileBufferSize(300000);
  EXPECT_EQ(engine->GetLargestRefillBytes(), 294912);
  engine->SetFileBufferSize(1000);
  EXPECT_EQ(engine->GetLargestRefillBytes(), 294912) << "below one step: ignored";
}

TEST_F(CPlayEngineTest, CrossfaderSetsTheBusLevels) {
  auto low = Sine(440, 0.5);
  // Both voices read the same buffer from the same moment, so they are in phase and their peaks
  // add: 0.5 + 0.5 gives 1.0 in the middle position.
  TPlaySlot a = Slot(low.get(), 0, 0);
  TPlaySlot b = Slot(low.get(), 16, 1);
  int voice = -1;
  engine->StartVoice(&a, &voice, 60, 127, 0);
  engine->StartVoice(&b, &voice, 60, 127, 0);
  // Each side stays at full level up to the middle and then falls twice as fast as the fader
  // moves: bus 0 is min(126, 2 × (126 - p)) and bus 1 is min(126, 2 × p). Position 100 gives 2 ×
  // 26 = 52 and 126.
  struct Case {
    int position;
    int bus0, bus1;  // levels 0 … 126
  } cases[] = {{0, 126, 0}, {63, 126, 126}, {126, 0, 126}, {31, 126, 62}, {100, 52, 126}};
  for (const Case& c : cases) {
    engine->SetCrossfade(c.position);
    EXPECT_EQ(engine->GetBus(0)->m_targetVolume, c.bus0 * 32767 / 126) << c.position;
    EXPECT_EQ(engine->GetBus(1)->m_targetVolume, c.bus1 * 32767 / 126) << c.position;
  }
  // What sounds: at 0 only bus 0 (one sine), at 63 both (twice the level).
  engine->SetCrossfade(0);
  // This render takes up the ramp to the new levels and its result is dropped; the next one
  // measures the settled mix.
  Render(2000);
  EXPECT_NEAR(Render(2000), 0.5, 0.01);
  engine->SetCrossfade(63);
  Render(2000);
  EXPECT_NEAR(Render(2000), 1.0, 0.01);
  engine->SetCrossfade(126);
  Render(2000);
  EXPECT_NEAR(Render(2000), 0.5, 0.01);
}

TEST_F(CPlayEngineTest, AVolumeChangeRampsOverTwentyFiveFrames) {
  auto flat = std::make_unique<CAudioBuffer>();
  flat->Create(1000, CAudioBuffer::kShort);
  auto* samples = static_cast<int16_t*>(flat->GetFramePtr(0));
  for (int i = 0; i < 2000; ++i) samples[i] = 16384;
  TPlaySlot slot = Slot(flat.get(), 0);
  int index = -1;
  engine->StartVoice(&slot, &index, 60, 127, 0);
  Render(100);
  engine->GetVoice(index)->volumeTarget = 0;
  Render(100);
  // Twenty-five equal steps from 0.5 take 0.02 off a frame, so index 12 stands near 0.24 and index
  // 24, the 25th frame, at 0. The index is doubled because left and right alternate.
  const float* ring = Ring();
  EXPECT_GT(ring[0], 0.4f) << "the first frame is still near the old volume";
  EXPECT_GT(ring[2 * 12], 0.1f) << "halfway down";
  EXPECT_LT(ring[2 * 12], 0.4f);
  EXPECT_EQ(ring[2 * 24], 0.0f) << "the 25th frame reaches the target";
  EXPECT_EQ(ring[2 * 60], 0.0f);
}

TEST_F(CPlayEngineTest, VoicesStartAndStop) {
  auto tone = Sine(1000, 0.5);
  // Filled to its full size at once: the engine keeps the slots' addresses, and growing the vector
  // would move them.
  std::vector<TPlaySlot> slots(9, Slot(tone.get(), 0));
  int index = -1;
  for (int i = 0; i < 8; ++i) engine->StartVoice(&slots[static_cast<size_t>(i)], &index, 60, 127, 0);
  EXPECT_EQ(engine->GetPlayingVoiceCount(), 8);
  index = 42;
  engine->StartVoice(&slots[8], &index, 60, 127, 0);
  EXPECT_EQ(index, 42) << "a ninth voice starts nothing";
  EXPECT_EQ(slots[8].voice, -1);

  // A stop without a fade length releases at once.
  engine->StopVoice(0, 0, FALSE);
  EXPECT_FALSE(engine->GetVoice(0)->active);
  EXPECT_EQ(slots[0].voice, -1);
  EXPECT_EQ(engine->GetChannel(0)->voiceCount, 7);
  for (int i = 1; i < 8; ++i) engine->StopVoice(i, 0, TRUE);
  EXPECT_EQ(engine->GetChannel(0)->enabled, 0) << "the last voice of the channel disables it";
  EXPECT_EQ(Render(1000), 0.0);
}

TEST_F(CPlayEngineTest, ASongsReportedJumpMovesItsVoicesAtTheNextRender) {
  auto tone = Sine(1000, 0.5);
  TPlaySlot first = Slot(tone.get(), 0, 0);
  TPlaySlot other = Slot(tone.get(), 16, 1);
  TPlaySlot keyed = Slot(tone.get(), 1, 0);
  first.type = other.type = TPlaySlot::kAudio;
  int a = -1, b = -1, k = -1;
  engine->StartVoice(&first, &a, 60, 127, 0);
  engine->StartVoice(&other, &b, 60, 127, 0);
  engine->StartVoice(&keyed, &k, 60, 127, 0);
  CMidiSong sequencer(120.0, 1000);
  engine->GetSong(0).sequencer = &sequencer;
  Render(100);
  // The jump is relative and applied before the frames are played: 100 + 1,000 + 100 = 1,200. The
  // later jump gives 1,300 - 2,000 = -700, which wraps by 44,100 to 43,400 and plays on to 43,500.
  sequencer.ReportJump(1000);
  EXPECT_EQ(engine->GetVoice(a)->position, 100) << "nothing moves before the render";
  Render(100);
  EXPECT_FALSE(sequencer.HasJump()) << "the render takes the report";
  struct Case {
    int voice;
    LONGLONG position;
    const char* what;
  } cases[] = {{a, 1200, "the song's audio object jumps"},
               {b, 200, "the other song's voice stays"},
               {k, 200, "a key-mapped sample ignores jumps"}};
  for (const Case& c : cases) EXPECT_EQ(engine->GetVoice(c.voice)->position, c.position) << c.what;
  Render(100);
  EXPECT_EQ(engine->GetVoice(a)->position, 1300) << "one jump per report";
  sequencer.ReportJump(-2000);
  Render(100);
  EXPECT_EQ(engine->GetVoice(a)->position, 43500) << "a jump before the start wraps round the object";
  // sequencer dies with this test body, before TearDown ends the engine, so the engine must let go
  // of it here.
  engine->GetSong(0).sequencer = nullptr;
}

TEST_F(CPlayEngineTest, AStartInThePastStartsAtOnce) {
  auto tone = Sine(1000, 0.5);
  Render(4410);
  TPlaySlot past = Slot(tone.get(), 0);
  int index = -1;
  engine->StartVoice(&past, &index, 60, 127, engine->GetSampleTime() - 1000);
  EXPECT_EQ(engine->GetVoice(index)->startDelay, 0);
  EXPECT_NEAR(Render(441), 0.5, 0.01);
  engine->StopVoice(index, 0, TRUE);
  TPlaySlot later = Slot(tone.get(), 0);
  engine->StartVoice(&later, &index, 60, 127, engine->GetSampleTime() + 300);
  Render(300);
  EXPECT_EQ(engine->GetUnit(0)->GetMixRing()->GetPeak(0, 300), 0) << "silent until its start time";
  EXPECT_NEAR(Render(441), 0.5, 0.01);
}

TEST_F(CPlayEngineTest, AFadeLengthFadesOverOneHundredFramesPerStep) {
  auto flat = std::make_unique<CAudioBuffer>();
  flat->Create(4000, CAudioBuffer::kShort);
  auto* samples = static_cast<int16_t*>(flat->GetFramePtr(0));
  for (int i = 0; i < 8000; ++i) samples[i] = 16384;
  TPlaySlot slot = Slot(flat.get(), 0);
  slot.fadeLength = 10;  // 1,000 frames
  int index = -1;
  engine->SetOfflineMode(FALSE);
  engine->StartVoice(&slot, &index, 60, 127, 0);
  engine->RenderBlockForExport(400, FALSE);
  engine->StopVoice(index, 0, FALSE);
  EXPECT_EQ(engine->GetVoice(index)->state, CPlayEngine::kFadingOut);
  // 1,200 frames hold the whole fade and 200 frames after it. The volume falls in a straight line
  // from 0.5: at frame 500 half of it is left, at frame 990 a hundredth, 0.005.
  engine->RenderBlockForExport(4 * 1200, FALSE);
  const float* ring = Ring();
  EXPECT_NEAR(ring[0], 0.5f, 0.01f);
  EXPECT_NEAR(ring[2 * 500], 0.25f, 0.01f) << "half-way through the fade";
  EXPECT_NEAR(ring[2 * 990], 0.005f, 0.006f);
  EXPECT_EQ(ring[2 * 1001], 0.0f) << "silent once the fade is done";
  engine->RenderBlockForExport(400, FALSE);
  EXPECT_FALSE(engine->GetVoice(index)->active) << "released after its fade";
}

TEST_F(CPlayEngineTest, MasterBandsMapToTheChainsRange) {
  engine->SetMasterEffectParam(3, 63);
  EXPECT_EQ(engine->GetMasterEffectParam(3), 63);
  for (int value : {0, 20, 100, 126}) {
    engine->SetMasterEffectParam(0, value);
    EXPECT_EQ(engine->GetMasterEffectParam(0), value);
  }
  engine->SetMasterEffectParam(10, 0);
  EXPECT_EQ(engine->GetMasterEffectParam(10), 0) << "no such band";
  EXPECT_EQ(engine->GetMasterEffectTail(), 0) << "the master chain has no tail";
}

// The engine's own master chain holds the equaliser: a band moved to the
// bottom cuts a sine at its frequency by 12.5 dB in the mix.
TEST(CPlayEngineMaster, TheMasterEqualiserShapesTheMix) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  RegisterBuiltInAudioEffects();
  std::recursive_mutex lock;
  IPlaybackHost host;
  // Declared after lock and host and so destroyed before them; tone, declared later still, would
  // go first, which is why the voice is stopped at the end.
  CPlayEngine engine(352800, lock, host);
  ASSERT_TRUE(engine.Init());
  ASSERT_TRUE(engine.StartOutput());
  engine.SetOfflineMode(TRUE);
  ASSERT_NE(engine.GetMasterChain(), nullptr);
  auto tone = Sine(1000, 0.5);
  TPlaySlot slot;
  slot.samples = tone.get();
  slot.looping = true;
  int index = -1;
  engine.StartVoice(&slot, &index, 60, 127, 0);
  auto render = [&engine](int frames) {
    engine.RenderBlockForExport(frames * 4, FALSE);
    return engine.GetUnit(0)->GetMixRing()->GetPeak(0, frames) / 32767.0;
  };
  render(4000);
  const double open = render(4000);
  engine.SetMasterEffectParam(5, 0);
  EXPECT_EQ(engine.GetMasterEffectParam(5), 0);
  render(4000);
  // -12.5 dB is a factor of about 0.237, so a peak of 0.5 comes down to about 0.12.
  EXPECT_NEAR(20 * std::log10(render(4000) / open), -12.5, 0.3);
  // An export that asks for the mix without the master effects.
  engine.SetMasterBypass(TRUE);
  render(4000);
  // Band 5 is still at the bottom, so the return to the first level comes from the bypass alone.
  EXPECT_NEAR(render(4000), open, 0.001) << "offline with the bypass the chain is skipped";
  EXPECT_EQ(engine.GetMasterEffectTail(), 0);
  EXPECT_FALSE(engine.SetMasterEffectOption(99, 0)) << "no such element";
  EXPECT_NE(engine.GetUnitFormat(0), nullptr);
  EXPECT_EQ(engine.GetUnitFormat(1), nullptr);
  engine.StopVoice(index, 0, TRUE);
}

TEST_F(CPlayEngineTest, ChannelsBelongToOneBus) {
  struct Case {
    int channel, bus;
  } cases[] = {{0, 0}, {15, 0}, {16, 1}, {31, 1}};
  for (const Case& c : cases) {
    EXPECT_TRUE(engine->GetBus(c.bus)->ContainsSend(c.channel)) << c.channel;
    EXPECT_FALSE(engine->GetBus(1 - c.bus)->ContainsSend(c.channel)) << c.channel;
  }
  // Channel 16 sounds through bus 1: silent with bus 1 off.
  auto tone = Sine(1000, 0.5);
  // The slot still belongs to song 0, which shows that the channel chooses the bus and not the
  // song.
  TPlaySlot slot = Slot(tone.get(), 16);
  int index = -1;
  engine->StartVoice(&slot, &index, 60, 127, 0);
  engine->SetBusVolume(1, 0);
  Render(2000);
  EXPECT_EQ(Render(2000), 0.0);
  engine->SetBusVolume(0, 0);
  engine->SetBusVolume(1, 126);
  Render(2000);
  EXPECT_NEAR(Render(2000), 0.5, 0.01);
}

TEST_F(CPlayEngineTest, OfflinePushesNoPeaks) {
  auto tone = Sine(1000, 0.5);
  TPlaySlot slot = Slot(tone.get(), 0);
  int index = -1;
  engine->StartVoice(&slot, &index, 60, 127, 0);
  Render(1000);
  EXPECT_EQ(engine->GetPeakmeter().GetCount(), 0u);
  engine->SetOfflineMode(FALSE);
  Render(1000);
  EXPECT_EQ(engine->GetPeakmeter().GetCount(), 1u);
}

TEST_F(CPlayEngineTest, KeyMappedSamplesFollowTheKey) {
  auto tone = Sine(441, 0.5);
  TPlaySlot slot = Slot(tone.get(), 0);
  slot.rootKey = 60;
  int index = -1;
  engine->StartVoice(&slot, &index, 72, 127, 0);
  // 1.059463 to the 12th is 1.999998, not 2, so at this tolerance the constant has to be the one
  // the engine multiplies by.
  EXPECT_NEAR(engine->GetVoice(index)->resampleRatio, std::pow(1.059463, 12), 1e-9) << "an octave up";
  // 441 Hz an octave up: 882 Hz, a period of 50 frames; zero crossings
  // upwards 50 frames apart.
  Render(2000);
  const float* ring = Ring();
  std::vector<int> rising;
  for (int i = 1; i < 2000; ++i)
    if (ring[2 * (i - 1)] < 0 && ring[2 * i] >= 0) rising.push_back(i);
  ASSERT_GE(rising.size(), 10u);
  EXPECT_NEAR((rising.back() - rising.front()) / static_cast<double>(rising.size() - 1), 50.0, 0.1);
}

TEST_F(CPlayEngineTest, TempoObjectsFollowTheSongsTempoAndPitch) {
  auto tone = Sine(441, 0.5);
  struct Row {
    bool keepPitch;
    bool startedBySong;
    double songTempo;
    int pitchShift;
    double resample;
    double stretch;
    const char* what;
  };
  // 132 over 120 is 1.1: without a kept pitch the sample is read 1.1 times as fast, with one the
  // ratio goes to the stretcher as its inverse, 0.909. At most one of the two ratios moves in a
  // row; the other has to stay at 1.
  const Row rows[] = {
      {false, true, 132.0, 0, 132.0 / 120.0, 1.0, "resampled to the faster song"},
      {true, true, 132.0, 0, 1.0, 120.0 / 132.0, "a kept pitch stretches instead"},
      {false, true, 120.0, 3, std::pow(1.059463, 3), 1.0, "three semitones up"},
      {false, false, 132.0, 3, 1.0, 1.0, "a voice the song did not start stays"},
  };
  for (const Row& row : rows) {
    TPlaySlot slot = Slot(tone.get(), 0);
    slot.type = TPlaySlot::kAudio;
    slot.tempo = 120.0;
    slot.keepPitch = row.keepPitch;
    slot.startedBySong = row.startedBySong;
    int index = -1;
    // The song starts at the slot's own tempo without a shift, so the ratios asserted below come
    // from the updates that follow the start.
    engine->GetSong(0).tempo = 120.0;
    engine->GetSong(0).pitchShift = 0;
    engine->StartVoice(&slot, &index, 60, 127, 0);
    ASSERT_GE(index, 0) << row.what;
    engine->GetSong(0).tempo = row.songTempo;
    engine->UpdateTempoRatios(0);
    if (row.pitchShift != 0) {
      engine->GetSong(0).pitchShift = row.pitchShift;
      engine->UpdatePitch(0);
    }
    EXPECT_NEAR(engine->GetVoice(index)->resampleRatio, row.resample, 1e-9) << row.what;
    EXPECT_NEAR(engine->GetVoice(index)->stretchRatio, row.stretch, 1e-9) << row.what;
    engine->StopVoice(index, 0, TRUE);
  }
}

TEST_F(CPlayEngineTest, AKeptPitchChangesTheTempoNotThePitch) {
  auto tone = Sine(441, 0.5);
  TPlaySlot slot = Slot(tone.get(), 0);
  slot.type = TPlaySlot::kAudio;
  slot.tempo = 120.0;
  slot.keepPitch = true;
  engine->GetSong(0).tempo = 132.0;
  int index = -1;
  engine->StartVoice(&slot, &index, 60, 127, 0);
  ASSERT_GE(index, 0);
  engine->SetObjectVelocity(&slot, 127);
  ASSERT_NEAR(engine->GetVoice(index)->stretchRatio, 120.0 / 132.0, 1e-9);
  for (int block = 0; block < 10; ++block) Render(4410);
  // 44,100 frames out took 48,510 frames of the looping second of sine,
  // give or take one splice.
  const LONGLONG position = engine->GetVoice(index)->position;
  // 48,510 - 44,100 leaves 4,410 in the second pass of the loop; with no stretching the position
  // would be back at 0.
  EXPECT_NEAR(static_cast<double>(position), 4410.0, 1100.0);
  // The pitch stays: 441 Hz rises through zero every 100 frames.
  const float* ring = Ring();
  std::vector<int> gaps;
  int last = -1;
  for (int i = 1; i < 4410; ++i) {
    if (ring[2 * (i - 1)] < 0 && ring[2 * i] >= 0) {
      if (last >= 0) gaps.push_back(i - last);
      last = i;
    }
  }
  ASSERT_GE(gaps.size(), 30u);
  std::sort(gaps.begin(), gaps.end());
  // The median keeps odd gaps at splices from counting. Resampling by 1.1 would give gaps of about
  // 91 frames.
  EXPECT_NEAR(gaps[gaps.size() / 2], 100, 1);
}

TEST_F(CPlayEngineTest, SlotRecordsMayGoBeforeTheEngine) {
  auto tone = Sine(1000, 0.5);
  auto slot = std::make_unique<TPlaySlot>(Slot(tone.get(), 0));
  int index = -1;
  engine->StartVoice(slot.get(), &index, 60, 127, 0);
  ASSERT_GE(index, 0);
  // Ending a voice sets its slot's voice to -1, and this voice is still playing when its record
  // goes.
  slot.reset();
  engine.reset();  // under the address sanitizer: no write into the freed record
}

// The pump's cycle on a card that stands still: refills top the device
// buffer up to the write-ahead of the unit's mode, one mix block at most.
TEST(CPlayEngineRefill, RefillsReachTheWriteAheadOfTheMode) {
  lumira::test::FakeHost host;
  std::recursive_mutex lock;
  CPlayEngine engine(352800, lock, host);
  // Both sizes are set before Init. 262,144 bytes is more than a mix block's 44,100, so the mix
  // block is what limits a refill.
  engine.SetWriteLength(88200);
  engine.SetFileBufferSize(262144);
  ASSERT_TRUE(engine.Init());
  ASSERT_TRUE(engine.StartOutput());
  lumira::test::FakeBuffer& card = *host.device.secondary;
  CPlayUnit& unit = *engine.GetUnit(0);
  const int ring = engine.GetRingFrames();
  struct Case {
    int mode;
    int ahead;  // bytes
  } cases[] = {{1, 176400}, {3, 88200}, {1, 176400}};
  for (const Case& c : cases) {
    engine.RequestUnitMode(c.mode);
    engine.ApplyUnitMode();
    // The card has played all but one frame of what was written.
    card.play = card.write = static_cast<DWORD>((unit.GetWritePosition() - 4 + 352800) % 352800);
    int largest = 0;
    int refills = 0;
    // With the cursors fixed, the queue grows until ComputeRefillFrames answers 0. In mode 1,
    // 176,396 missing bytes are 44,099 frames, such as three blocks of 11,025 and one of 11,024.
    // The bound of 100 ends the loop if the answer never gets there.
    for (int frames; (frames = engine.ComputeRefillFrames(FALSE)) > 0 && refills < 100; ++refills) {
      largest = std::max(largest, frames);
      const int start = engine.GetRingPosition();
      // A refill that crosses the ring's end is done in two parts, the second from 0. Each part is
      // rendered before it is written, and the ring position moves on after both.
      const int first = std::min(frames, ring - start);
      engine.RenderBlock(first, start, FALSE);
      engine.WriteBlockToDevice(0, start, first, FALSE);
      if (frames > first) {
        engine.RenderBlock(frames - first, 0, FALSE);
        engine.WriteBlockToDevice(0, 0, frames - first, FALSE);
      }
      engine.SetRingPosition((start + frames) % ring);
    }
    EXPECT_EQ(unit.GetQueuedBytes(FALSE), c.ahead) << "mode " << c.mode;
    EXPECT_EQ(largest, 11025) << "mode " << c.mode;
    EXPECT_EQ(unit.GetUnderruns(), 0);
  }
}

}  // namespace
