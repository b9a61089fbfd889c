// Linear interpolation in 16.16: the step's effect on the output, the
// previous frame carried between runs, full-precision differences, silence
// for step 0 and the position-only counts.
#include "audio/buffer/LinearResampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Samples = std::vector<int16_t>;

// Only the two positions are set here; the previous frame and the fraction stay as the caller left
// them, so a run can start from any state. The resampler counts samples, hence frames × 2. Before
// running the same state again the caller must give it a new destination.
Samples Resample(const Samples& src, int outputFrames, int step, ResamplerState* state) {
  Samples out(static_cast<size_t>(outputFrames) * 2, 0);
  state->sourcePosition = src.data();
  state->destinationPosition = out.data();
  ResampleStereo16(state, outputFrames * 2, step);
  return out;
}

TEST(ResampleStereo16, StepsFromAZeroedState) {
  const Samples src{1000, -1000, 2000, -2000, 3000, -3000, 4000, -4000, 5000, -5000};
  struct Case {
    const char* what;
    int step;
    int frames;
    Samples expected;
    long consumed;
  };
  // The position moves by the step before each output, and a zeroed state has silence as its
  // previous frame. Step 32768 therefore starts halfway between 0 and 1000 at 500, and step 131072
  // starts at the second frame, 2000, and then takes the fourth.
  const Case cases[] = {
      {"65536 gives the source unchanged", 65536, 3, {1000, -1000, 2000, -2000, 3000, -3000}, 3},
      {"32768: half of frame 0, frame 0, midpoint, frame 1", 32768, 4,
       {500, -500, 1000, -1000, 1500, -1500, 2000, -2000}, 2},
      {"131072 takes every second frame", 131072, 2, {2000, -2000, 4000, -4000}, 4},
  };
  for (const Case& c : cases) {
    ResamplerState state{};
    EXPECT_EQ(Resample(src, c.frames, c.step, &state), c.expected) << c.what;
    // The pointer difference counts samples while consumed counts frames.
    EXPECT_EQ(state.sourcePosition - src.data(), c.consumed * 2) << c.what;
    EXPECT_EQ(state.fraction, 0) << c.what;
  }
}

TEST(ResampleStereo16, CarriesItsStateAndInterpolatesAtFullPrecision) {
  ResamplerState state{};
  state.previous[0] = -30000;
  state.previous[1] = -32768;
  state.fraction = 32768 - 32768;
  const Samples wide{30000, 32767};
  // One half step from fraction 0 lands midway. On the right, 65535 × 32768 >> 16 is 32767, and
  // -32768 + 32767 gives -1.
  Samples out = Resample(wide, 1, 32768, &state);
  EXPECT_EQ(out[0], 0) << "midway between -30000 and 30000";
  EXPECT_EQ(out[1], -1) << "the difference of 65535 does not overflow";

  ResamplerState edge{};
  edge.previous[0] = -32768;
  const Samples top{32767, 0};
  // 65535 × 65535 does not fit a signed 32-bit product. Its upper part is 65534, and -32768 +
  // 65534 gives 32766.
  EXPECT_EQ(Resample(top, 1, 65535, &edge)[0], 32766);

  ResamplerState split{};
  const Samples src{100, 100, 200, 200, 300, 300};
  const Samples first = Resample(src, 2, 32768, &split);
  Samples second(4, 0);
  // Only the destination is replaced. The source position, previous frame and fraction carry over,
  // so the next output is the midpoint of 100 and 200 and not a new start from silence.
  split.destinationPosition = second.data();
  ResampleStereo16(&split, 4, 32768);
  EXPECT_EQ(first, (Samples{50, 50, 100, 100}));
  EXPECT_EQ(second, (Samples{150, 150, 200, 200})) << "a second run continues where the first ended";
}

TEST(ResampleMono16, StepZeroAndMono) {
  ResamplerState state{};
  // The last output reads the frame after the one it lands on.
  const Samples src{100, 200, 300};
  Samples out(4, -1);
  state.sourcePosition = src.data();
  state.destinationPosition = out.data();
  ResampleMono16(&state, 4, 32768);
  EXPECT_EQ(out, (Samples{50, 100, 150, 200}));

  ResamplerState silent{};
  // The 9s make sure that step 0 really writes zeros. The destination still moves on by all 6
  // samples while the source stays where it was.
  Samples quiet(6, 9);
  silent.sourcePosition = src.data();
  silent.destinationPosition = quiet.data();
  ResampleStereo16(&silent, 6, 0);
  EXPECT_EQ(quiet, Samples(6, 0));
  EXPECT_EQ(silent.destinationPosition, quiet.data() + 6);
  EXPECT_EQ(silent.sourcePosition, src.data());
}

TEST(CountResample, MovesPositionsLikeTheResamplerWithoutTheFraction) {
  for (int step : {32768, 65536, 47000, 100000}) {
    // 400 samples are 200 frames, enough for the largest step: 50 output frames at 100000 / 65536
    // pass 76 source frames.
    const Samples src(400, 1);
    Samples out(200, 0);
    ResamplerState real{};
    real.fraction = 1234;
    ResamplerState counted = real;
    real.sourcePosition = counted.sourcePosition = src.data();
    real.destinationPosition = counted.destinationPosition = out.data();
    ResampleStereo16(&real, 100, step);
    // The return value is in source frames; for step 47000 it is 35, as 50 × 47000 / 65536 is
    // 35.86.
    const int64_t passed = CountResampleStereo(&counted, 100, step);
    EXPECT_EQ(counted.sourcePosition, real.sourcePosition) << step;
    EXPECT_EQ(counted.destinationPosition, real.destinationPosition) << step;
    EXPECT_EQ(passed * 2, real.sourcePosition - src.data()) << step;
    EXPECT_EQ(counted.fraction, 1234) << "the fraction is left as it was";
  }
  // Counting works on addresses alone and reads no audio, so it can start from a null source. 1000
  // mono outputs at half speed pass 500 frames.
  ResamplerState fromNull{};
  EXPECT_EQ(CountResampleMono(&fromNull, 1000, 32768), 500);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(fromNull.sourcePosition), 1000u) << "500 mono frames of 2 bytes";
}

}  // namespace
