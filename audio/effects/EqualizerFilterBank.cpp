/*
 * Designs peak and shelf filters and runs them in series over interleaved stereo, so a band
 * filters what the band before it wrote. The design turns gain, frequency and width into six
 * coefficients and measures a peak's impulse response to set its input scale. The running
 * functions combine these with a history per channel, which must carry over from block to block
 * for the sound to go on without a break. Design has to come before the first run.
 */
#include "audio/effects/EqualizerFilterBank.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kTwoPi = 6.28318;
constexpr double kPi = 3.14159;
constexpr int kImpulseLength = 256;
constexpr float kImpulseLevel = 10000.0f;
// Below 2^-47 a float sample is treated as silence.
const float kFlushLevel = std::ldexp(1.0f, -47);
const float kShelfHistoryFloor = std::ldexp(1.0f, -31);

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The negative quiet NaN, which x86 yields for an invalid operation. NaNs fail every equality
// test, so the bits are compared.
bool IsIndefinite(float value) { return Bits(value) == 0xffc00000u; }

// One channel's history inside the state: x1, x2, y1, y2.
struct History {
  float& x1;
  float& x2;
  float& y1;
  float& y2;
};

History ChannelHistory(EqFilterState& state, int channel) {
  auto& w = state.w;
  if (channel == 0)
    return {w[EqFilterState::kLeftX1], w[EqFilterState::kLeftX2], w[EqFilterState::kLeftY1],
            w[EqFilterState::kLeftY2]};
  return {w[EqFilterState::kRightX1], w[EqFilterState::kRightX2], w[EqFilterState::kRightY1],
          w[EqFilterState::kRightY2]};
}

// y is the output of a second-order allpass. Far from the centre frequency y is about e, so the
// output is 2e / (gain + 1); at the centre y is −e and the output is 2e · gain / (gain + 1). The
// two differ by the factor gain. The history holds e and y, not the returned mix. A floor of 0
// flushes nothing.
float PeakStep(const EqFilterState& s, History& h, float x, float feedbackFloor) {
  const float e = x * s.w[EqFilterState::kInputScale];
  const float c = s.w[EqFilterState::kCoeff2];
  const float a = s.w[EqFilterState::kMiddle];
  float y = c * e + a * h.x1 + h.x2 - a * h.y1 - c * h.y2;
  if (std::fabs(y) < feedbackFloor) y = 0.0f;
  const float b = s.w[EqFilterState::kDirect];
  const float out = b * (e + y) + s.w[EqFilterState::kInverse] * (e - y);
  h.x2 = h.x1;
  h.x1 = e;
  h.y2 = h.y1;
  h.y1 = y;
  return out;
}

// Here kCoeff1 is the feedback coefficient and kCoeff2 is gain − 1, unlike in a peak. Apart from
// the input scale, a steady signal passes the high shelf with factor 1 and the low shelf with
// factor gain; at half the sample rate it is the other way round.
float ShelfStep(const EqFilterState& s, History& h, float x, bool high, float feedbackFloor) {
  const float e = x * s.w[EqFilterState::kInputScale];
  const float c = s.w[EqFilterState::kCoeff1];
  const float half = s.w[EqFilterState::kCoeff2] * 0.5f;
  const float y = high ? (1.0f + half * (1.0f - c)) * e + (c + half * (c - 1.0f)) * h.x1 - c * h.y1
                       : (1.0f + half * (1.0f + c)) * e + (c + half * (1.0f + c)) * h.x1 - c * h.y1;
  h.x1 = e;
  h.y1 = std::fabs(y) > feedbackFloor ? y : 0.0f;
  return y;
}

void DesignBand(const EqBand& band, EqFilterState& state) {
  const double g = band.gainDb;
  const double gain = std::pow(10.0, g * 0.05);
  const double fs = kEqDesignRate;
  double f0 = band.frequency;
  const double width = band.width != 0.0f ? band.width : 1.0f;
  // A larger width makes a narrower peak, and a cut gets twice the bandwidth of a boost: at 1000
  // Hz and width 2 that is 1000 against 500. Shelves do not use it.
  const double bw = (g > 0 ? f0 : 2.0 * f0) / width;
  const double direct = 1.0 / (gain + 1.0);
  double first;
  double second;
  if (band.type == EqBand::kPeak) {
    first = -std::cos(kTwoPi * f0 / fs);
    second = std::exp(-kTwoPi * bw / fs);
  } else {
    // The tangent grows without bound towards half the rate, 22050 Hz, so a shelf is held at 19845
    // Hz.
    if (f0 > 0.45 * fs) f0 = 0.45 * fs;
    double t = std::tan(kPi * f0 / fs);
    double c;
    if (band.type == EqBand::kLowShelf) {
      c = g > 0 ? (t - 1.0) / (t + 1.0) : (t - gain) / (t + gain);
    } else {
      if (g <= 0) t *= gain;
      c = (t - 1.0) / (t + 1.0);
    }
    first = c;
    second = gain - 1.0;
  }
  EqFilterState designed = state;
  auto& w = designed.w;
  w[EqFilterState::kInputScale] = 1.0f;
  w[EqFilterState::kCoeff1] = static_cast<float>(first);
  w[EqFilterState::kCoeff2] = static_cast<float>(second);
  w[EqFilterState::kMiddle] = (w[EqFilterState::kCoeff2] + 1.0f) * w[EqFilterState::kCoeff1];
  w[EqFilterState::kDirect] = static_cast<float>(direct);
  w[EqFilterState::kInverse] = static_cast<float>(1.0 - direct);
  // This is 0.9765625, which shelves keep.
  double scale = 10000.0 / (40.0 * 256.0);
  if (band.type == EqBand::kPeak) {
    // The reference lies at the end of the spectrum away from the peak: bin 127 for centres below
    // 5512.5 Hz, otherwise bin 0. The scale becomes the inverse of the response there. With gain 2
    // that response is about 2/3, so the scale is about 1.5 and the centre, 4/3 before scaling,
    // comes out at about 2.
    const int bin = f0 < fs / 8 ? 127 : 0;
    const double reference = EqImpulseMagnitude(band, designed, bin);
    if (reference > 0.0) scale = 10000.0 / (reference * 256.0);
  }
  for (int i = EqFilterState::kInputScale; i <= EqFilterState::kInverse; ++i)
    state.w[static_cast<size_t>(i)] = w[static_cast<size_t>(i)];
  state.w[EqFilterState::kInputScale] = static_cast<float>(scale);
}

}  // namespace

double EqImpulseMagnitude(const EqBand& band, const EqFilterState& state, int bin) {
  // The response is measured with unit input scale from a zero history, the
  // history living in this call only.
  EqFilterState work = state;
  work.ClearHistory();
  work.w[EqFilterState::kInputScale] = 1.0f;
  History h = ChannelHistory(work, 0);
  // One bin is all the design reads, so it is evaluated directly.
  double re = 0.0;
  double im = 0.0;
  const double step = 2.0 * std::acos(-1.0) * bin / kImpulseLength;
  for (int n = 0; n < kImpulseLength; ++n) {
    const float x = n == 0 ? kImpulseLevel : 0.0f;
    const float y = band.type == EqBand::kPeak ? PeakStep(work, h, x, 0.001f)
                                               : ShelfStep(work, h, x, band.type == EqBand::kHighShelf, 1e-34f);
    re += y * std::cos(step * n);
    im -= y * std::sin(step * n);
  }
  return std::sqrt(re * re + im * im) / kImpulseLength;
}

void DesignEqBands(const EqBand* bands, EqFilterState* states, int count) {
  for (int i = 0; i < count; ++i) DesignBand(bands[i], states[i]);
}

void FilterBank16(int16_t* frames, int count, const EqBand* bands, EqFilterState* states, int bandCount) {
  for (int b = 0; b < bandCount; ++b) {
    // A shelf at 0 dB would still apply its input scale, so skipping the band keeps the samples
    // exact. Its history stays as it was.
    if (bands[b].gainDb == 0.0f) continue;
    EqFilterState& state = states[b];
    for (int channel = 0; channel < 2; ++channel) {
      History h = ChannelHistory(state, channel);
      for (int i = 0; i < count; ++i) {
        int16_t& sample = frames[2 * i + channel];
        if (bands[b].type == EqBand::kPeak) {
          // A peak rounds while a shelf cuts towards zero: 2.7 becomes 3 here and 2 below.
          // Clamping touches the sample alone; the history keeps the unclamped values.
          const float out = std::nearbyint(PeakStep(state, h, sample, 0.0f));
          sample = static_cast<int16_t>(out < -32768.0f ? -32768.0f : out > 32767.0f ? 32767.0f : out);
        } else {
          float y = ShelfStep(state, h, sample, bands[b].type == EqBand::kHighShelf, 1e-30f);
          if (y < -32768.0f) y = -32768.0f;
          if (y > 32767.0f) y = 32767.0f;
          sample = static_cast<int16_t>(y);
        }
      }
    }
  }
}

namespace {

// Sets quiet NaNs and near-silent samples of one channel to 0; gives up
// after eight samples when none needed it. Answers whether every sample
// was zero or flushed.
bool FlushChannel(float* frames, int count, int channel) {
  int quiet = 0;
  for (int i = 0; i < count; ++i) {
    float& sample = frames[2 * i + channel];
    if (Bits(sample) == 0x7fc00000u || std::fabs(sample) < kFlushLevel) {
      sample = 0.0f;
      ++quiet;
    } else if (i + 1 == 8 && quiet == 0) {
      return false;
    }
  }
  return quiet == count;
}

void FlushSmall(float& value) {
  if (std::fabs(value) < kFlushLevel) value = 0.0f;
}

}  // namespace

void FilterBankFloat(float* frames, int count, const EqBand* bands, EqFilterState* states, int bandCount) {
  FlushChannel(frames, count, 0);
  FlushChannel(frames, count, 1);
  for (int b = 0; b < bandCount; ++b) {
    EqFilterState& state = states[b];
    bool indefinite = false;
    for (int i = EqFilterState::kLeftX1; i <= EqFilterState::kRightY2; ++i)
      indefinite = indefinite || IsIndefinite(state.w[static_cast<size_t>(i)]);
    // An indefinite value would feed back into all later output, so one such word clears both
    // channels, even for a band that is then skipped.
    if (indefinite) state.ClearHistory();
    if (bands[b].gainDb == 0.0f) continue;
    for (int channel = 0; channel < 2; ++channel) {
      History h = ChannelHistory(state, channel);
      if (bands[b].type != EqBand::kPeak) {
        if (std::fabs(h.x1) < kShelfHistoryFloor) h.x1 = 0.0f;
        if (std::fabs(h.y1) < kShelfHistoryFloor) h.y1 = 0.0f;
      }
      for (int i = 0; i < count; ++i) {
        float& sample = frames[2 * i + channel];
        sample = bands[b].type == EqBand::kPeak
                     ? PeakStep(state, h, sample, 0.0f)
                     : ShelfStep(state, h, sample, bands[b].type == EqBand::kHighShelf, 1e-30f);
      }
      // A silent output block ends the filter's tail. Otherwise tiny history values are zeroed,
      // which keeps the recursion from lingering on denormal numbers.
      if (FlushChannel(frames, count, channel)) {
        h.x1 = h.x2 = h.y1 = h.y2 = 0.0f;
      } else {
        FlushSmall(h.x1);
        FlushSmall(h.x2);
        FlushSmall(h.y1);
        FlushSmall(h.y2);
      }
    }
  }
}
