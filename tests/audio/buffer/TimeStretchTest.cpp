// The splice stretcher: what each factor consumes for what it produces, the
// straight and crossfaded audio, and states it cannot read from.
#include "audio/buffer/TimeStretch.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using Samples = std::vector<int16_t>;

// The state holds pointers into data, so after Init the vector must not be resized and the Ring
// must not be copied, or the state would refer to other storage.
struct Ring {
  explicit Ring(int samples, int16_t value = 0) : data(samples, value) {}
  void Init(double factor, int readAt = 0) {
    StretchInit(&state, static_cast<int>(data.size()), data.data() + readAt, data.data(), factor);
  }
  long ReadOffset() const { return state.readPosition - data.data(); }
  Samples data;
  StretchState state{};
};

TEST(TimeStretch, EachFactorConsumesWhatItsCycleGives) {
  struct Case {
    const char* what;
    double factor;
    int produced;
    long consumed;
  };
  // For 2.0 a cycle is 1000 samples straight and 1000 crossfaded, with a net advance of 1000. For
  // 1.5 the read side reaches 3000 and goes back 1000 to 2000. For 0.5 the 1002 samples read plus
  // the 1000 skipped make 2002.
  const Case cases[] = {
      {"1.0 reads straight", 1.0, 2500, 2500},
      {"2.0: 2000 output samples consume 1000", 2.0, 2000, 1000},
      {"2.0 over two cycles", 2.0, 4000, 2000},
      {"1.5: 2000 straight, then a crossfade back by 1000", 1.5, 3000, 2000},
      {"0.5: 2 straight, then a crossfade skipping 1000", 0.5, 1002, 2002},
  };
  for (const Case& c : cases) {
    // The ring is longer than what any case consumes, so the read offset does not wrap and equals
    // the consumed count.
    Ring ring(20000);
    ring.Init(c.factor);
    // In advance mode only the positions move, so no output buffer is needed.
    StretchProcess(&ring.state, nullptr, c.produced, kStretchAdvance);
    EXPECT_EQ(ring.ReadOffset(), c.consumed) << c.what;
  }
}

TEST(TimeStretch, CopiesStraightAndCrossfadesEqualAudioAtItsLevel) {
  Ring straight(3000);
  std::iota(straight.data.begin(), straight.data.end(), int16_t{0});
  straight.Init(1.0);
  Samples out(3500, -1);
  StretchProcess(&straight.state, out.data(), 3500, kStretchCopy);
  // Outputs 3000 to 3499 repeat the first 500 samples of the ring.
  for (int i = 0; i < 3500; ++i) ASSERT_EQ(out[i], i % 3000) << "the ring wraps at sample " << i;

  Ring level(8000, 1000);
  level.Init(2.0);
  Samples stretched(4000, 0);
  StretchProcess(&level.state, stretched.data(), 4000, kStretchCopy);
  for (int i = 0; i < 4000; ++i) {
    // The falling and the rising gain sum to unity, less the truncation of
    // each product.
    ASSERT_GE(stretched[i], 998) << i;
    ASSERT_LE(stretched[i], 1000) << i;
  }

  Ring silent(8000, 1000);
  silent.Init(2.0);
  Samples zeros(3000, 7);
  StretchProcess(&silent.state, zeros.data(), 3000, kStretchSilence);
  EXPECT_EQ(zeros, Samples(3000, 0));
  // 3000 outputs are one full cycle of 2000, which advances by 1000, and then 1000 straight
  // samples.
  EXPECT_EQ(silent.ReadOffset(), 2000) << "silence moves the positions like audio";
}

TEST(TimeStretch, CrossfadeMovesFromTheReadToTheSplicePosition) {
  Ring ring(6000);
  // The step at 1000 gives the two sides of the crossfade different levels, so the mix shows which
  // side is fading.
  for (int i = 0; i < 6000; ++i) ring.data[i] = static_cast<int16_t>(i < 1000 ? 0 : 2000);
  ring.Init(2.0);
  Samples out(2000, 0);
  StretchProcess(&ring.state, out.data(), 2000, kStretchCopy);
  // The read side (2000) fades out while the splice side (0) fades in.
  EXPECT_EQ(out[1000], 2000);
  // Halfway through the fade both gains are one half: 2000 × 0.5 + 0 × 0.5 = 1000. At the last
  // sample about 1/1000 of the read side is left, hence at most 2.
  EXPECT_NEAR(out[1500], 1000, 2);
  EXPECT_LE(out[1999], 2);
}

TEST(TimeStretch, StatesWithoutARingProduceNothing) {
  StretchState empty{};
  Samples out(100, 5);
  StretchProcess(&empty, out.data(), 100, kStretchCopy);
  EXPECT_EQ(out, Samples(100, 5));

  Ring small(400, 100);
  // Two samples from the end of a ring of 400, a move back by 1000 gives -602. Adding the ring
  // length once would leave -202, still outside.
  small.Init(2.0, 398);
  Samples many(5000, 0);
  StretchProcess(&small.state, many.data(), 5000, kStretchCopy);
  EXPECT_GE(small.ReadOffset(), 0);
  EXPECT_LT(small.ReadOffset(), 400) << "a ring shorter than the splice keeps its positions inside";

  Ring tooFar(1000, 1);
  tooFar.Init(1.0, 1500);
  StretchProcess(&tooFar.state, many.data(), 10, kStretchCopy);
  // 1500 taken around a ring of 1000 is 500, and the 10 samples read bring it to 510.
  EXPECT_EQ(tooFar.ReadOffset(), 510) << "a start beyond the ring is taken around it";
}

}  // namespace
