// How an effect turns input into output block by block: the format
// arithmetic and in-place widening, the push entry in each play mode, the
// latency FIFO's silent start, and the pull entry's refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/effects/CAudioEffect.h"
#include "audio/effects/SampleFifo.h"
#include "tests/audio/effects/EffectTestSupport.h"

namespace {

using effect_test::CountingEffect;
using effect_test::LatencyEffect;

// The target format comes before the source format in the call. The arithmetic goes through whole
// frames: 800 bytes of format 7 at 8 bytes a frame are 100 frames, which take 200 bytes in format
// 4 at 2 bytes a frame. Formats 5 and 6 both use 4 bytes a frame, so 300 stays 300. Equal formats
// return the count as it is, even 123, which is no whole number of frames. The unknown format 8
// gives 0.
TEST(EffectBlockProcessing, ConvertByteCount) {
  struct Case {
    int bytes, to, from, expected;
  };
  const Case cases[] = {
      {800, 4, 7, 200}, {200, 7, 4, 800}, {300, 6, 5, 300}, {123, 6, 6, 123}, {0, 7, 4, 0}, {100, 8, 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CAudioEffect::ConvertByteCount(c.bytes, c.to, c.from), c.expected) << c.bytes << " " << c.from;
  }
}

TEST(EffectBlockProcessing, ConvertInPlaceWidens) {
  {
    int16_t samples[8] = {1, -2, 3, 16384};
    // The 16 is the size after widening; the input fills only the first 8 bytes. Input and output
    // share the buffer, so a plain front-to-back pass would fail: writing the first frame as 1, 1
    // would overwrite the -2 before it was read.
    ASSERT_EQ(CAudioEffect::ConvertInPlace(samples, 16, kFormatMono16, kFormatStereo16), 0);
    EXPECT_EQ(std::vector<int16_t>(samples, samples + 8), (std::vector<int16_t>{1, 1, -2, -2, 3, 3, 16384, 16384}));
  }
  {
    float buffer[4] = {};
    const int16_t mono[2] = {-32768, 16384};
    // Two 16-bit samples occupy the first 4 bytes of the float buffer and widen to two stereo
    // frames of 8 bytes each. Scaling divides by 32768, so -32768 becomes -1.0 and 16384 becomes
    // 0.5.
    std::memcpy(buffer, mono, sizeof mono);
    ASSERT_EQ(CAudioEffect::ConvertInPlace(buffer, 16, kFormatMono16, kFormatStereoFloat), 0);
    EXPECT_EQ(std::vector<float>(buffer, buffer + 4), (std::vector<float>{-1.0f, -1.0f, 0.5f, 0.5f}));
  }
  {
    int16_t samples[4] = {5, 6, 7, 8};
    EXPECT_EQ(CAudioEffect::ConvertInPlace(samples, 8, kFormatStereoFloat, kFormatStereo16), kEffectNotAllowed)
        << "nothing narrows";
    // A refused conversion must leave the buffer as it was.
    EXPECT_EQ(samples[0], 5);
    EXPECT_EQ(CAudioEffect::ConvertInPlace(samples, 8, kFormatMono16, 9), kEffectBadFormat);
  }
}

// A started effect of formats 6 → 6 in the given play mode.
void Start(CAudioEffect& effect, uint32_t mode) {
  AudioPlayParams params;
  params.flags = mode;
  // A failed ASSERT here leaves only this helper; the calling test carries on. The local start is
  // left to the caller, and the push tests below get their results without one.
  ASSERT_EQ(effect.GlobalPlayStart(&params), 0);
  effect.SetFormatValue(4, kFormatStereo16);
  effect.SetFormatValue(5, kFormatStereo16);
}

TEST(EffectBlockProcessing, LatencyFifoStartsWithSilence) {
  LatencyEffect effect;
  Start(effect, kPlayFifoLatency);
  AudioFillSource none;
  std::vector<std::vector<int16_t>> outputs;
  for (int block = 0; block < 4; ++block) {
    // Each block is filled with its own number plus one, so an output block shows which input it
    // came from. Zero is left free to mean silence.
    std::vector<int16_t> data(128, static_cast<int16_t>(block + 1));
    // Process replaces the data in place. A block is 128 samples of 2 bytes, so the latency of 512
    // bytes is exactly two blocks: outputs 0 and 1 are silent and output 2 carries the input of
    // block 0.
    ASSERT_EQ(effect.Process(data.data(), 256, -1, &none, nullptr), 256) << block;
    outputs.push_back(data);
  }
  EXPECT_EQ(effect.GetLatencyBytes(), 512);
  const std::vector<int16_t> silence(128, 0);
  EXPECT_EQ(outputs[0], silence);
  EXPECT_EQ(outputs[1], silence);
  EXPECT_EQ(outputs[2], std::vector<int16_t>(128, 1)) << "the first input comes out after 512 bytes";
  EXPECT_EQ(outputs[3], std::vector<int16_t>(128, 2));
}

TEST(EffectBlockProcessing, LatencyFifoWithoutLatencyPassesEachBlockStraightThrough) {
  // How a master chain drives its members: float stereo blocks pushed in
  // the latency mode, with an all-zero source record.
  effect_test::RegisterTestEffects();
  CountingEffect effect;
  AudioPlayParams params;
  params.flags = kPlayFifoLatency;
  ASSERT_EQ(effect.GlobalPlayStart(&params), 0);
  effect.SetFormatValue(4, kFormatStereoFloat);
  effect.SetFormatValue(5, kFormatStereoFloat);
  ASSERT_EQ(effect.LocalPlayStart(0), 0);
  AudioFillSource zero;
  const int before = CountingEffect::Blocks();
  for (int block = 0; block < 3; ++block) {
    // 64 floats are 256 bytes, or 32 stereo frames. The values 0.25, 0.5 and 0.75 differ from
    // block to block, so a delay of even one block would show in the comparison.
    std::vector<float> data(64, 0.25f * static_cast<float>(block + 1));
    ASSERT_EQ(effect.Process(data.data(), 256, -1, &zero, nullptr), 256);
    EXPECT_EQ(data, std::vector<float>(64, 0.25f * static_cast<float>(block + 1))) << block;
  }
  EXPECT_EQ(CountingEffect::Blocks(), before + 3);
  // An empty FIFO after the last block confirms that nothing was held back.
  EXPECT_EQ(effect.GetFifo()->Count(), 0);
}

TEST(EffectBlockProcessing, PushEntryByMode) {
  effect_test::RegisterTestEffects();
  // 64 samples make the 128 bytes pushed below. The scopes share this buffer, but each has an
  // effect of its own.
  std::vector<int16_t> data(64, 9);
  {
    CountingEffect inPlace;
    Start(inPlace, kPlayInPlace);
    // The block counter is shared by all CountingEffect objects, so only its increase says
    // anything about this one.
    const int before = CountingEffect::Blocks();
    EXPECT_EQ(inPlace.Process(data.data(), 128, -1, nullptr, nullptr), 128);
    EXPECT_EQ(CountingEffect::Blocks(), before + 1);
    inPlace.SetOn(false, true, false);
    EXPECT_EQ(inPlace.Process(data.data(), 128, -1, nullptr, nullptr), 0) << "switched off: left alone";
    EXPECT_EQ(CountingEffect::Blocks(), before + 1);
    // The missing source is reported before the wrong mode. With a source given, the same call
    // answers kEffectBadMode.
    EXPECT_EQ(inPlace.Calc(data.data(), 128, nullptr, nullptr), kEffectNotReady) << "no source";
    AudioFillSource none;
    EXPECT_EQ(inPlace.Calc(data.data(), 128, &none, nullptr), kEffectBadMode);
  }
  {
    CountingEffect pull;
    Start(pull, kPlayPull);
    EXPECT_EQ(pull.Process(data.data(), 128, -1, nullptr, nullptr), kEffectBadMode);
    EXPECT_EQ(pull.Calc(data.data(), 0, nullptr, nullptr), 1) << "nothing to do";
    // Three bytes are not a whole 4-byte stereo frame. The size is refused here although the
    // source is missing too.
    EXPECT_EQ(pull.Calc(data.data(), 3, nullptr, nullptr), kEffectBadArgument);
  }
  {
    CountingEffect idle;
    EXPECT_EQ(idle.Process(data.data(), 128, -1, nullptr, nullptr), kEffectNotReady) << "not playing";
  }
  {
    CountingEffect fifo;
    Start(fifo, kPlayFifo);
    AudioFillSource none;
    const int before = CountingEffect::Blocks();
    EXPECT_EQ(fifo.Process(data.data(), 128, -1, &none, nullptr), 128);
    EXPECT_EQ(CountingEffect::Blocks(), before + 1);
    EXPECT_EQ(fifo.GetFifo()->Count(), 0) << "the block was taken out again";
  }
}

TEST(EffectBlockProcessing, PullEntryWithASource) {
  CountingEffect effect;
  effect_test::RampSource ramp;
  AudioFillSource source = ramp.AsSource();
  // The same record is passed to Calc below, and the ramp behind it must live as long as the
  // effect pulls from it.
  ASSERT_EQ(effect.SetFillSource(&source, 0, &effect_test::RampSource::Fill), 0);
  Start(effect, kPlayPull);
  ASSERT_EQ(effect.LocalPlayStart(0), 0);
  // Filled with -1, a value the expected ramp does not contain, so a sample left unwritten would
  // show.
  std::vector<int16_t> data(8, -1);
  // Calc answers 0 for success, unlike Process, which answers the number of bytes.
  EXPECT_EQ(effect.Calc(data.data(), 16, &source, nullptr), 0);
  EXPECT_EQ(data, (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The position counts bytes: 8 samples of 2 bytes give 16.
  EXPECT_EQ(effect.GetOutputPosition(), 16);

  AudioFillSource badKind;
  badKind.kind = 6;
  // The record's kind is checked even though the callback is valid.
  EXPECT_EQ(effect.SetFillSource(&badKind, 0, &effect_test::RampSource::Fill), kEffectBadSource);
  EXPECT_EQ(effect.SetFillSource(nullptr, 0, nullptr), kEffectBadArgument);
}

}  // namespace
