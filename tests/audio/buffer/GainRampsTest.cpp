// Fixed-point gains and ramps: the 32.32 ramp's gains sample by sample, the
// add-or-overwrite choice by the ramp's direction, saturation and limiting;
// and the filter record's history cleared without its coefficients.
#include "audio/buffer/GainRamps.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/buffer/FilterHistory.h"

namespace {

using Samples = std::vector<int16_t>;

// Gains are 16.16 with 65536 as unity. A ramp whose end lies below its start overwrites; a flat or
// rising one adds. Sample i gets start + i × (end - start) / count, so the end gain itself is not
// applied within the block: 65536 to 0 over 4 samples gives 65536, 49152, 32768, 16384.
TEST(RampMix16, AddsRisingAndOverwritesFalling) {
  struct Case {
    const char* what;
    Samples src, dst;
    uint32_t start, end;
    Samples expected;
  };
  // In the last case -3 × 32768 >> 16 is -1.5 rounded down to -2; a division would truncate to -1.
  const Case cases[] = {
      {"a flat unity ramp adds the source unchanged", {100, -200, 300}, {1, 2, 3}, 65536, 65536, {101, -198, 303}},
      {"positive sums saturate at 32767", {20000, 20000}, {20000, 32000}, 65536, 65536, {32767, 32767}},
      {"negative sums saturate at -32768", {-20000}, {-20000}, 65536, 65536, {-32768}},
      {"a falling ramp overwrites at gains 1, .75, .5, .25", {4000, 4000, 4000, 4000}, {999, 999, 999, 999},
       65536, 0, {4000, 3000, 2000, 1000}},
      {"a rising ramp from 0 adds 0, .25, .5, .75", {4000, 4000, 4000, 4000}, {1, 1, 1, 1}, 0, 65536,
       {1, 1001, 2001, 3001}},
      {"the gained value is the product's arithmetic shift", {-3}, {0}, 32768, 32768, {-2}},
  };
  for (const Case& c : cases) {
    Samples dst = c.dst;
    RampMix16(c.src.data(), dst.data(), static_cast<int>(dst.size()), c.start, c.end);
    EXPECT_EQ(dst, c.expected) << c.what;
  }
}

TEST(RampMix16, LongFadeReachesItsEndWithoutDrift) {
  // 65536 over 3 samples is not a whole step: the 32.32 fraction carries.
  Samples src(3, 30000), dst(3, 0);
  // The gains are 0, 21845 and 43690. 30000 × 21845 / 65536 is 9999.85, stored as 9999, and the
  // third sample is 19999.69, stored as 19999.
  RampMix16(src.data(), dst.data(), 3, 0, 65536);
  EXPECT_EQ(dst, (Samples{0, 9999, 19999}));
  Samples fade(44100, 32767), out(44100, 0);
  RampMix16(fade.data(), out.data(), 44100, 65536, 0);
  EXPECT_EQ(out.front(), 32767);
  // The last gain is about 1.49, which counts as 1 once the fraction is dropped, and 32767 × 1 >>
  // 16 is 0.
  EXPECT_EQ(out.back(), 0) << "the last gain is 1/44100 of unity";
  EXPECT_EQ(out[22050], 16383);
}

TEST(GainPrimitives, InPlaceRampGainAndChannelGains) {
  Samples ramp{1000, 1000, 1000, 1000};
  RampInPlace16(ramp.data(), 4, 131072, 0);
  EXPECT_EQ(ramp, (Samples{2000, 1500, 1000, 500})) << "a gain above unity is stored without limiting";

  Samples wrap{30000};
  RampInPlace16(wrap.data(), 1, 131072, 131072);
  // 30000 × 2 = 60000 keeps its low 16 bits and reads back as -5536.
  EXPECT_EQ(wrap[0], static_cast<int16_t>(60000)) << "16 bits of the product, not limited";

  Samples gained{30000, -30000, 100};
  Gain16(gained.data(), 3, 131072);
  // Unlike the ramp above, Gain16 limits: the products 60000 and -60000 end at the two 16-bit
  // extremes.
  EXPECT_EQ(gained, (Samples{32767, -32768, 200}));

  Samples frames{1000, 1000, -1000, -1000};
  ChannelGains16(frames.data(), 4, 100000, 32768);
  // The count is in samples, so 4 means two frames. With the gain limited to 65535, 1000 becomes
  // 999.98 and is cut to 999, while -999.98 is rounded down to -1000.
  EXPECT_EQ(frames, (Samples{999, 500, -1000, -500})) << "gains above 65535 are limited to 65535";

  Samples negative{1000, 1000};
  ChannelGains16(negative.data(), 2, -1, 0);
  EXPECT_EQ(negative, (Samples{999, 0})) << "a negative gain read as unsigned is limited too";

  std::vector<float> floats{0.5f, 0.5f, -0.25f, -0.25f};
  ChannelGainsFloat(floats.data(), 4, 32767, 0);
  // The float version takes 32767 as full gain, not the 65536 of the 16-bit functions.
  EXPECT_EQ(floats, (std::vector<float>{0.5f, 0.0f, -0.25f, 0.0f}));

  std::vector<float> strided{1, 1, 1, 1, 1};
  // The count of 5 is the span of the array and not the number of scaled values: stride 2 touches
  // indices 0, 2 and 4.
  ScaleFloat(strided.data(), 5, 2.0f, 2);
  EXPECT_EQ(strided, (std::vector<float>{2, 1, 2, 1, 2}));
}

TEST(GainPrimitives, NothingHappensForNoSamples) {
  Samples dst{7};
  RampMix16(dst.data(), dst.data(), 0, 0, 65536);
  RampInPlace16(dst.data(), -4, 0, 65536);
  EXPECT_EQ(dst[0], 7);
}

TEST(ClearFilterHistory, KeepsTheCoefficients) {
  std::vector<int32_t> record(kFilterRecordWords);
  // No word starts at 0, so each cleared one is visible: the first eight words stay and the last
  // eight are cleared.
  for (int i = 0; i < kFilterRecordWords; ++i) record[i] = i + 1;
  ClearFilterHistory(record.data());
  EXPECT_EQ(record, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
