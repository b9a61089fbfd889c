// Mixing stereo frames: the unity shortcut, the pan law in Q15, arithmetic
// shifts, saturation, the ramped volume per frame and the format-crossing
// mixers.
#include "audio/buffer/StereoMix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Samples = std::vector<int16_t>;
using Floats = std::vector<float>;

// Counts are in samples, copy 1 overwrites and copy 0 adds. Pan attenuates one side and leaves the
// other at full level: a positive value lowers the left, a negative one the right.
TEST(MixStereo16, VolumePanShiftAndCopy) {
  struct Case {
    const char* what;
    Samples src, dst;
    int volume, pan, shift, copy;
    Samples expected;
  };
  // Volume and pan are fractions of 32768. With volume 16384 and pan -16384, 1000 becomes 500 on
  // the left and 500 × 0.5 = 250 on the right. Volume 40000 is a gain of 1.22, which is why its
  // products need limiting.
  const Case cases[] = {
      {"unity, centre, copy is a plain copy", {5, -6, 7, -8}, {1, 1, 1, 1}, 0x7fff, 0, 0, 1, {5, -6, 7, -8}},
      {"pan -32768 keeps the left and silences the right", {1000, 1000}, {9, 9}, 0x7fff, -32768, 0, 1, {1000, 0}},
      {"pan +16384 halves the left", {1000, 1000}, {0, 0}, 0x7fff, 16384, 0, 1, {500, 1000}},
      {"volume 16384 halves both, -3 becomes -2", {-3, 100}, {0, 0}, 16384, 0, 0, 1, {-2, 50}},
      {"volume and pan multiply", {1000, 1000}, {0, 0}, 16384, -16384, 0, 1, {500, 250}},
      {"shift 1 halves arithmetically, -1 stays -1", {-1, 7}, {0, 0}, 0x7fff, 0, 1, 1, {-1, 3}},
      {"adding saturates", {30000, -30000}, {10000, -10000}, 0x7fff, 0, 0, 0, {32767, -32768}},
      {"the gained product is limited before the shift", {-32768, 32767}, {0, 0}, 40000, 0, 0, 1, {-32768, 32767}},
      {"a shift beyond 15 acts as 15", {-5, 5}, {0, 0}, 0x7fff, 0, 40, 1, {-1, 0}},
  };
  for (const Case& c : cases) {
    Samples dst = c.dst;
    MixStereo16(c.src.data(), dst.data(), static_cast<int>(dst.size()), c.volume, c.pan, c.shift, c.copy);
    EXPECT_EQ(dst, c.expected) << c.what;
  }
}

TEST(RampMixStereo16, RampsTheVolumeFrameByFrame) {
  Samples dst{5, 5};
  // With nothing to mix the returned volume is the starting 0 and not the target 32768, so the
  // ramp is still to be done.
  EXPECT_EQ(RampMixStereo16(dst.data(), dst.data(), 0, 32768, 0, 0, 0, 1), 0);
  EXPECT_EQ(dst, (Samples{5, 5})) << "0 frames change nothing";

  Samples src(8, 4000), out(8, 0);
  // 8 samples are 4 frames, so the volume rises by 32768 / 4 = 8192. The rise comes before each
  // frame, which brings the last frame to the target, unlike RampMix16, whose first sample gets
  // the start gain.
  EXPECT_EQ(RampMixStereo16(src.data(), out.data(), 8, 32768, 0, 0, 0, 1), 32768);
  // Gains 8192, 16384, 24576, 32768.
  EXPECT_EQ(out, (Samples{1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000}));

  Samples panned(4, 0);
  RampMixStereo16(src.data(), panned.data(), 4, 0x7fff, 0x7fff, -32768, 0, 1);
  // 4000 × 32767 >> 15 is 3999.88, cut to 3999; a plain copy would have given 4000.
  EXPECT_EQ(panned, (Samples{3999, 0, 3999, 0})) << "no unity shortcut: 0x7fff is a gain";
}

TEST(MixStereoFloat, UnityPanAndVolume) {
  Floats dst{0, 0};
  MixStereoFloat(Floats{0.5f, 0.5f}.data(), dst.data(), 2, 0x7fff, 16384, 1);
  EXPECT_EQ(dst, (Floats{0.25f, 0.5f}));
  // This call adds to the result of the one before: 0.25 + 0.5 and 0.5 + 0.5.
  MixStereoFloat(Floats{0.5f, 0.5f}.data(), dst.data(), 2, 0x7fff, 0, 0);
  EXPECT_EQ(dst, (Floats{0.75f, 1.0f})) << "adding is a plain float addition";

  Floats halved{0, 0};
  MixStereoFloat(Floats{1.0f, -1.0f}.data(), halved.data(), 2, 16384, 0, 1);
  // The float mixers divide the volume by 32767, which makes 0x7fff exactly 1.0 and 16384 slightly
  // more than a half.
  EXPECT_FLOAT_EQ(halved[0], static_cast<float>(16384 / 32767.0));
  EXPECT_FLOAT_EQ(halved[1], static_cast<float>(-16384 / 32767.0));

  Floats ramped(4, 0);
  EXPECT_EQ(RampMixStereoFloat(Floats{1, 1, 1, 1}.data(), ramped.data(), 4, 32767, 0, 0, 1), 32767);
  // The integer step is 32767 / 2 = 16383. Two such steps make only 32766, yet the last frame has
  // to get the target exactly.
  EXPECT_FLOAT_EQ(ramped[0], static_cast<float>(16383 / 32767.0));
  EXPECT_FLOAT_EQ(ramped[3], 1.0f);
}

TEST(MixAcrossFormats, ConvertsAndPansOnly) {
  Samples shorts{0, 0, 0, 0};
  // The scale is 32767: 0.5 gives 16383.5, which is truncated to 16383.
  MixFloatTo16(Floats{1.2f, -1.5f, 0.5f, 0.5f}.data(), shorts.data(), 4, 0, 1);
  EXPECT_EQ(shorts, (Samples{32767, -32768, 16383, 16383})) << "limited and truncated";
  // This mixes onto the first two results above. The left sum passes the maximum and is limited;
  // the right adds 0.5 × 0.5 × 32767 = 8191.75, cut to 8191.
  MixFloatTo16(Floats{0.5f, 0.5f}.data(), shorts.data(), 2, -16384, 0);
  EXPECT_EQ(shorts[0], 32767) << "adds with saturation";
  EXPECT_EQ(shorts[1], -32768 + 8191) << "the attenuated right channel";

  Floats floats{0.25f, 0.25f};
  // The left gains half of 1.0 and the right all of it. The float sum of 1.25 is kept, with no
  // limit at 1.0.
  Mix16ToFloat(Samples{32767, 32767}.data(), floats.data(), 2, 16384, 0);
  EXPECT_FLOAT_EQ(floats[0], 0.75f);
  EXPECT_FLOAT_EQ(floats[1], 1.25f);
}

}  // namespace
