// The equaliser's response is measured on sines: after the filters settle,
// the output sine's amplitude is fitted at the driving frequency.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CGraphicEQ.h"
#include "audio/effects/CVolume.h"
#include "audio/effects/EqualizerFilterBank.h"
#include "audio/effects/RegisterBuiltInAudioEffects.h"

namespace {

struct ReleasedEqualizer {
  void operator()(CAudioEffect* effect) const {
    if (effect) effect->Release();
  }
};
using EqPtr = std::unique_ptr<CGraphicEQ, ReleasedEqualizer>;

// Switched on before any band is set, because the tests read the bands and filter states right
// after a change and expect them to be designed.
EqPtr NewSwitchedOnEq() {
  EqPtr eq(new CGraphicEQ);
  eq->SetOn(true, true, false);
  return eq;
}

// The gain in dB of the bank at `frequency` on both channels (they must
// agree), from a least-squares fit over the second half of 2 s of sine.
double ResponseDb(CGraphicEQ& eq, double frequency) {
  auto bands = eq.GetBands();
  auto states = eq.GetFilterStates();
  // What an earlier signal left in the filters would otherwise ring into this measurement.
  for (auto& state : states) state.ClearHistory();
  const int frames = 88200;
  std::vector<float> audio(2 * frames);
  const double pi = std::acos(-1.0);
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<float>(0.25 * std::sin(2 * pi * frequency * i / kEqDesignRate));
    audio[2 * i] = s;
    audio[2 * i + 1] = s;
  }
  // Runs the sine in blocks, with the states carrying the history from one to the next. 88200 is
  // 172 blocks of 512 and a last one of 136, which the minimum takes care of.
  for (int start = 0; start < frames; start += 512)
    FilterBankFloat(audio.data() + 2 * start, std::min(512, frames - start), bands.data(), states.data(),
                    CGraphicEQ::kBandCount);
  double amplitude[2];
  for (int channel = 0; channel < 2; ++channel) {
    double re = 0;
    double im = 0;
    for (int i = frames / 2; i < frames; ++i) {
      const double phase = 2 * pi * frequency * i / kEqDesignRate;
      re += audio[2 * i + channel] * std::sin(phase);
      im += audio[2 * i + channel] * std::cos(phase);
    }
    // Over N samples a sine of amplitude A gives a correlation of A * N / 2, so twice the root
    // over N gives A back, whatever phase shift the filters add. The fit covers one second, and
    // the frequencies used are whole numbers of hertz, so whole cycles are summed and the sine and
    // cosine parts do not mix.
    amplitude[channel] = 2 * std::sqrt(re * re + im * im) / (frames / 2);
  }
  EXPECT_NEAR(amplitude[0], amplitude[1], 1e-6);
  return 20 * std::log10(amplitude[0] / 0.25);
}

TEST(GraphicEQ, OneKilohertzBoostIsSixDecibelsThereAndFlatFarAway) {
  auto eq = NewSwitchedOnEq();
  eq->SetParameterValueById(5, 6.0f, true, true);
  ASSERT_FLOAT_EQ(eq->GetBands()[5].frequency, 1000.0f);
  struct Case {
    double frequency;
    double expectedDb;
  };
  for (const Case c : {Case{1000, 6.0}, Case{31, 0.0}, Case{16000, 0.0}})
    EXPECT_NEAR(ResponseDb(*eq, c.frequency), c.expectedDb, 0.1) << c.frequency << " Hz";
}

TEST(GraphicEQ, AllBandsAtZeroIsUnity) {
  auto eq = NewSwitchedOnEq();
  // The response is taken from the filter bank directly, so an equaliser that counts as inactive
  // still has its coefficients tested.
  for (const double frequency : {31.0, 1000.0, 16000.0}) EXPECT_NEAR(ResponseDb(*eq, frequency), 0.0, 0.01);
}

TEST(GraphicEQ, DesignOfPeakAndShelf) {
  EqBand peak{6.0f, 1000.0f, 1.0f, EqBand::kPeak};
  EqBand shelf{-12.0f, 60.0f, 1.0f, EqBand::kLowShelf};
  EqFilterState states[2];
  const EqBand bands[2] = {peak, shelf};
  DesignEqBands(bands, states, 2);
  // The linear gain of 6 dB is 10^(6/20), about 1.995. The direct weight is then 1 / 2.995, about
  // 0.334, and the input scale close to 1.498.
  const double g = std::pow(10.0, 0.3);
  EXPECT_NEAR(states[0].w[EqFilterState::kDirect], 1 / (g + 1), 1e-6);
  EXPECT_NEAR(states[0].w[EqFilterState::kInputScale], (g + 1) / 2, 0.01);
  EXPECT_FLOAT_EQ(states[1].w[EqFilterState::kInputScale], 0.9765625f);
  // For -12 dB the gain is about 0.251, and t is about 0.00427 at 60 Hz, so the first coefficient
  // comes to about -0.967 and the second to about -0.749.
  const double gs = std::pow(10.0, -0.6);
  const double t = std::tan(3.14159 * 60 / 44100);
  EXPECT_NEAR(states[1].w[EqFilterState::kCoeff1], (t - gs) / (t + gs), 1e-6);
  EXPECT_NEAR(states[1].w[EqFilterState::kCoeff2], gs - 1, 1e-6);
}

// Each design keeps its work inside the call, so two equalisers designing
// on two threads reach the coefficients that one reaches alone.
TEST(GraphicEQ, ConcurrentDesignsGiveTheSameCoefficients) {
  auto reference = NewSwitchedOnEq();
  for (int band = 0; band < CGraphicEQ::kBandCount; ++band)
    reference->SetParameterValueById(band, static_cast<float>(band) - 4.5f, true, true);
  const auto expected = reference->GetFilterStates();
  // The two threads share `expected`, which they only read; each has an equaliser and a result
  // flag of its own. The flags are read after both joins.
  auto work = [&expected](bool* same) {
    auto eq = NewSwitchedOnEq();
    *same = true;
    for (int round = 0; round < 20; ++round) {
      // Odd rounds move every band up by 1 dB, so that each even round from the third on has to
      // design the reference gains anew. Only even rounds are compared, and bit for bit, without a
      // tolerance.
      for (int band = 0; band < CGraphicEQ::kBandCount; ++band)
        eq->SetParameterValueById(band, static_cast<float>(band) - 4.5f + (round % 2 ? 1.0f : 0.0f), true, true);
      if (round % 2 == 1) continue;
      const auto got = eq->GetFilterStates();
      for (int band = 0; band < CGraphicEQ::kBandCount; ++band)
        *same = *same && std::memcmp(got[band].w.data(), expected[band].w.data(), 6 * sizeof(float)) == 0;
    }
  };
  bool first = false;
  bool second = false;
  std::thread a(work, &first);
  std::thread b(work, &second);
  a.join();
  b.join();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

TEST(GraphicEQ, SixteenBitPeakLimitsAndFloatBankClearsNaNs) {
  EqBand band{6.0f, 1000.0f, 1.0f, EqBand::kPeak};
  EqFilterState state;
  DesignEqBands(&band, &state, 1);
  // Full-scale samples leave no room for a 6 dB boost. They must stay at the ends of the 16-bit
  // range; wrapping round would flip their sign.
  int16_t loud[4] = {32767, -32768, 32767, -32768};
  FilterBank16(loud, 2, &band, &state, 1);
  EXPECT_EQ(loud[0], 32767);
  EXPECT_EQ(loud[1], -32768);

  std::vector<float> audio(64, 0.1f);
  // One NaN comes in with the audio, in the right sample of frame 1, and another waits in the left
  // channel's history. The filter feeds its history back, so a NaN that was not cleared would
  // spread to the samples after it.
  audio[3] = std::bit_cast<float>(0x7fc00000u);
  state.ClearHistory();
  state.w[EqFilterState::kLeftX1] = std::bit_cast<float>(0xffc00000u);
  FilterBankFloat(audio.data(), 32, &band, &state, 1);
  for (const float sample : audio) EXPECT_FALSE(std::isnan(sample));
}

// Hand-set coefficients make the kernels pass the scaled input straight
// through, so their rounding shows: the peak rounds to even, the shelves
// truncate toward zero.
TEST(GraphicEQ, SixteenBitKernelsRoundOrTruncate) {
  struct Case {
    int type;
    float scale;
    int16_t in;
    int16_t out;
  };
  // 0.5 and 1.5 round to the even neighbours 0 and 2. The shelves cut 1.9 down to 1 and -1.9 up to
  // -1, where rounding to the nearest would give 2 and -2.
  for (const Case c : {Case{EqBand::kPeak, 0.5f, 1, 0}, Case{EqBand::kPeak, 0.5f, 3, 2},
                       Case{EqBand::kLowShelf, 0.95f, 2, 1}, Case{EqBand::kHighShelf, 0.95f, -2, -1}}) {
    EqBand band{1.0f, 1000.0f, 1.0f, c.type};
    EqFilterState state;
    // The bank is not designed here, since that would replace these two hand-set weights; the
    // others stay as a new state has them.
    state.w[EqFilterState::kInputScale] = c.scale;
    state.w[EqFilterState::kDirect] = 1.0f;
    int16_t frame[2] = {c.in, c.in};
    FilterBank16(frame, 1, &band, &state, 1);
    EXPECT_EQ(frame[0], c.out) << "type " << c.type << " in " << c.in;
    EXPECT_EQ(frame[1], c.out);
  }
}

TEST(GraphicEQ, PresetsScaleAndActivity) {
  auto eq = NewSwitchedOnEq();
  // Switched on is not enough: with every band at 0 dB there is nothing to do.
  EXPECT_FALSE(eq->IsActive());
  EXPECT_EQ(eq->GetPresetCount(), 13);
  int rock = -1;
  for (int i = 0; i < eq->GetPresetCount(); ++i)
    if (std::strcmp(eq->GetPresetName(i), "Rock") == 0) rock = i;
  ASSERT_GE(rock, 0);
  eq->ApplyPreset(rock);
  const float gains[] = {0, 2, 2, 1, 1, 1, 0, 2, 3, 3.5f};
  for (int band = 0; band < CGraphicEQ::kBandCount; ++band) EXPECT_FLOAT_EQ(eq->GetParameterValueById(band), gains[band]);
  EXPECT_FLOAT_EQ(eq->GetParameterValueById(CGraphicEQ::kScaleId), 1.0f);
  EXPECT_TRUE(eq->IsActive());

  eq->SetParameterValueById(3, 4.0f, true, true);
  eq->SetParameterValueById(CGraphicEQ::kScaleId, 0.5f, true, true);
  // The design uses the band's value times the scale, 4 * 0.5 = 2.
  EXPECT_FLOAT_EQ(eq->GetBands()[3].gainDb, 2.0f);

  eq->SetModeBit(CAudioEffect::kBypassed, false);
  EXPECT_FALSE(eq->IsActive());
}

TEST(GraphicEQ, FactoryMakesTheEqualiserAndTheVolume) {
  RegisterBuiltInAudioEffects();
  for (const int id : {CGraphicEQ::kEffectId, CVolume::kEffectId}) {
    CAudioEffect* effect = CreateAudioEffect(id, nullptr);
    ASSERT_NE(effect, nullptr) << id;
    EXPECT_EQ(effect->GetEffectId(), id);
    effect->Release();
  }
  CAudioEffect* eq = CreateAudioEffect(CGraphicEQ::kEffectId, nullptr);
  // The ini settings use this same text as their section name.
  EXPECT_STREQ(eq->GetTypeName(), "Graph EQ");
  eq->Release();
}

TEST(Volume, LinkedValuesStayConsistent) {
  auto volume = std::unique_ptr<CVolume, ReleasedEqualizer>(new CVolume(1.0f, 0.5f));
  EXPECT_NEAR(volume->GetParameterValueById(CVolume::kLeftDb), 0.0, 1e-5);
  EXPECT_NEAR(volume->GetParameterValueById(CVolume::kRightDb), -6.0206, 1e-4);
  // The right side is at half of the left, which gives a negative balance; positive values lean to
  // the right.
  EXPECT_NEAR(volume->GetParameterValueById(CVolume::kBalance), -0.5, 1e-5);
  EXPECT_NEAR(volume->GetParameterValueById(CVolume::kGain), 65535, 0.5);
  // The decibel values of the two sides are the parameters that count. Balance, gain and factors
  // can be read and set by identifier but are not counted, which is why a volume file holds two
  // records.
  EXPECT_EQ(volume->GetParameterCount(), 2);

  volume->SetParameterValueById(CVolume::kBalance, 1.0f, true, true);
  // Balance fully to the right takes the left side down to the lower limit of -50 dB and not to
  // silence: 10^(-50/20) is about 0.00316.
  EXPECT_FLOAT_EQ(volume->GetParameterValueById(CVolume::kLeftDb), -50.0f);
  EXPECT_NEAR(volume->GetParameterValueById(CVolume::kLeftFactor), 0.00316, 1e-5);

  volume->SetParameterValueById(CVolume::kLeftDb, 20.0f, true, true);
  EXPECT_FLOAT_EQ(volume->GetParameterValueById(CVolume::kLeftDb), 12.0f);
}

}  // namespace
