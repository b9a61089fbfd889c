/*
 * Applies constant or moving gains to sample blocks in place or into a second buffer. Both ramps
 * read the gain from RampAccumulator before stepping it, so the first sample gets the start gain
 * and the last one stays a step short of the end gain. A following block can therefore start at
 * that end gain without repeating a value.
 */
#include "audio/buffer/GainRamps.h"

#include <algorithm>
#include <cmath>

#include "audio/buffer/SampleArithmetic.h"

namespace {

// A 32.32 gain that moves by a fixed step per sample.
class RampAccumulator {
 public:
  RampAccumulator(uint32_t startGain, uint32_t endGain, int count) : m_gain(uint64_t{startGain} << 32) {
    // The count divides here, so both ramps return early for 0 or less.
    const double delta = (static_cast<double>(endGain) - static_cast<double>(startGain)) / count;
    m_falling = delta < 0;
    const double magnitude = std::fabs(delta);
    const double whole = std::trunc(magnitude);
    // The step is a magnitude, with its direction kept in m_falling. From 65536 to 0 over 3
    // samples it is 21845.33: 21845 goes into the upper word and the third into the lower.
    m_step = (static_cast<uint64_t>(whole) << 32) + static_cast<uint64_t>((magnitude - whole) * 4294967296.0);
  }

  bool Falling() const { return m_falling; }
  uint32_t Gain() const { return static_cast<uint32_t>(m_gain >> 32); }
  void Step() { m_gain = m_falling ? m_gain - m_step : m_gain + m_step; }

 private:
  uint64_t m_gain;
  uint64_t m_step;
  bool m_falling;
};

// Bits 16 to 31 of the product, as the fixed-point loops keep them.
inline int16_t Gained(int16_t sample, uint32_t gain) {
  // A gain above unity can wrap: 20000 at gain 131072 gives 40000, kept as -25536.
  return static_cast<int16_t>(static_cast<uint32_t>((int64_t{sample} * int64_t{gain}) >> 16));
}

}  // namespace

void RampMix16(const int16_t* src, int16_t* dst, int count, uint32_t startGain, uint32_t endGain) {
  if (count <= 0) return;
  RampAccumulator ramp(startGain, endGain, count);
  if (ramp.Falling()) {
    for (int i = 0; i < count; ++i, ramp.Step()) dst[i] = Gained(src[i], ramp.Gain());
  } else {
    for (int i = 0; i < count; ++i, ramp.Step()) dst[i] = audio::SaturatingAdd16(dst[i], Gained(src[i], ramp.Gain()));
  }
}

void RampInPlace16(int16_t* samples, int count, uint32_t startGain, uint32_t endGain) {
  if (count <= 0) return;
  RampAccumulator ramp(startGain, endGain, count);
  for (int i = 0; i < count; ++i, ramp.Step()) samples[i] = Gained(samples[i], ramp.Gain());
}

void Gain16(int16_t* samples, int count, int32_t gain) {
  for (int i = 0; i < count; ++i) samples[i] = audio::Limit16((int64_t{samples[i]} * gain) >> 16);
}

void ChannelGains16(int16_t* frames, int count, int32_t leftGain, int32_t rightGain) {
  // The cast makes a negative gain a huge one, so -1 ends up at 65535, not at silence.
  const int64_t left = std::min<uint32_t>(static_cast<uint32_t>(leftGain), 65535);
  const int64_t right = std::min<uint32_t>(static_cast<uint32_t>(rightGain), 65535);
  // An odd last sample has no partner and stays unchanged.
  for (int i = 0; i + 1 < count; i += 2) {
    frames[i] = audio::Limit16((frames[i] * left) >> 16);
    frames[i + 1] = audio::Limit16((frames[i + 1] * right) >> 16);
  }
}

void ChannelGainsFloat(float* frames, int count, int32_t leftGain, int32_t rightGain) {
  const float left = static_cast<float>(leftGain) * audio::kShortToFloat;
  const float right = static_cast<float>(rightGain) * audio::kShortToFloat;
  for (int i = 0; i + 1 < count; i += 2) {
    frames[i] *= left;
    frames[i + 1] *= right;
  }
}

void ScaleFloat(float* samples, int count, float factor, int stride) {
  // A stride of 0 would never end the loop, and a negative one would run below the start of the
  // buffer.
  if (stride <= 0) return;
  for (int i = 0; i < count; i += stride) samples[i] *= factor;
}
