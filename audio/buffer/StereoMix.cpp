/*
 * Mixes interleaved stereo blocks within and between 16-bit and float, where a nonzero copy
 * overwrites the destination and 0 adds to it. Volume and pan first become one gain or factor per
 * channel, which a loop over the frames then applies; the ramps run those same loops one frame at
 * a time with a fresh gain. A negative pan turns the right channel down and a positive one the
 * left. Sums into 16 bits saturate at each addition, while float sums may exceed full scale.
 * Counts are in samples, and an odd last one is ignored.
 */
#include "audio/buffer/StereoMix.h"

#include <algorithm>
#include <cstring>

#include "audio/buffer/SampleArithmetic.h"

namespace {

// A channel without a gain is only shifted.
struct ChannelGains {
  int left;
  int right;
  bool leftGained = true;
  bool rightGained = true;
};

// The pan rule for a volume other than unity: the attenuated channel gets
// volume × its pan factor in Q15, the other channel the volume.
ChannelGains PannedGains(int volume, int pan) {
  ChannelGains gains{volume, volume};
  // Volume 16384 with pan -16384 gives the right channel 8192 and leaves the left at 16384.
  if (pan < 0) gains.right = static_cast<int>((int64_t{volume} * (pan + audio::kQ15Unity)) >> 15);
  if (pan > 0) gains.left = static_cast<int>((int64_t{audio::kQ15Unity - pan} * volume) >> 15);
  return gains;
}

// At unity volume only the attenuated channel of a pan gets a gain.
ChannelGains UnityGains(int pan) {
  // Both gains are filled in, but the flags decide which is used. Pan 8192 applies 24576 to the
  // left; the 40960 on the right is ignored.
  ChannelGains gains{audio::kQ15Unity - pan, pan + audio::kQ15Unity, pan > 0, pan < 0};
  return gains;
}

// Shifts beyond 15 give the same 0 or −1 as 15 on a 16-bit sample.
int ClampShift(int shift) { return std::clamp(shift, 0, 15); }

inline int32_t Mixed16(int16_t sample, int gain, bool gained, int shift) {
  const int32_t shifted = sample >> shift;
  // A gain of 32767 followed by the shift would turn 1000 into 999, so a channel at unity bypasses
  // it.
  if (!gained) return shifted;
  // These bounds shift down to exactly -32768 and 32767, so Store16 can cast the result without
  // loss when copying.
  const int64_t v = std::clamp<int64_t>(int64_t{shifted} * gain, -(int64_t{1} << 30), (int64_t{1} << 30) - 1);
  return static_cast<int32_t>(v >> 15);
}

inline void Store16(int16_t& dst, int32_t value, int copy) {
  dst = copy ? static_cast<int16_t>(value) : audio::SaturatingAdd16(dst, value);
}

void MixFrames16(const int16_t* src, int16_t* dst, int frames, ChannelGains gains, int shift, int copy) {
  for (int i = 0; i < frames; ++i) {
    Store16(dst[2 * i], Mixed16(src[2 * i], gains.left, gains.leftGained, shift), copy);
    Store16(dst[2 * i + 1], Mixed16(src[2 * i + 1], gains.right, gains.rightGained, shift), copy);
  }
}

// Float gains from the pan rule are applied as sample × gain / 32767 in
// double precision.
void MixFramesFloat(const float* src, float* dst, int frames, ChannelGains gains, int copy) {
  // Here 32767 stands for unity, while the 16-bit path divides by 32768.
  const double left = gains.left * (1.0 / 32767.0);
  const double right = gains.right * (1.0 / 32767.0);
  for (int i = 0; i < frames; ++i) {
    const auto l = static_cast<float>(src[2 * i] * left);
    const auto r = static_cast<float>(src[2 * i + 1] * right);
    dst[2 * i] = copy ? l : dst[2 * i] + l;
    dst[2 * i + 1] = copy ? r : dst[2 * i + 1] + r;
  }
}

// The factors by which a pan scales the left and right channel.
struct PanFactors {
  float left = 1.0f;
  float right = 1.0f;
};

PanFactors PanScale(int pan) {
  PanFactors factors;
  if (pan < 0) factors.right = static_cast<float>(pan + audio::kQ15Unity) / audio::kQ15Unity;
  if (pan > 0) factors.left = static_cast<float>(audio::kQ15Unity - pan) / audio::kQ15Unity;
  return factors;
}

}  // namespace

void MixStereo16(const int16_t* src, int16_t* dst, int count, int volume, int pan, int shift, int copy) {
  const int frames = count / 2;
  if (frames <= 0) return;
  shift = ClampShift(shift);
  // A plain copy is right only when no gain, pan, shift or sum applies. The memcpy also requires
  // that source and destination do not overlap.
  if (volume == audio::kUnityVolume && pan == 0 && shift == 0 && copy) {
    std::memcpy(dst, src, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
    return;
  }
  const ChannelGains gains = volume == audio::kUnityVolume ? UnityGains(pan) : PannedGains(volume, pan);
  MixFrames16(src, dst, frames, gains, shift, copy);
}

int RampMixStereo16(const int16_t* src, int16_t* dst, int count, int target, int start, int pan, int shift,
                    int copy) {
  const int frames = count / 2;
  // An empty block answers 0, neither the start nor the target, so the result is the reached
  // volume only if a frame was mixed.
  if (frames <= 0) return 0;
  shift = ClampShift(shift);
  float g = static_cast<float>(start);
  const float delta = static_cast<float>(target - start) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    // The gain moves before it is used, so the last frame gets the target: from 0 to 100 over 4
    // frames the gains are 25, 50, 75 and 100.
    g += delta;
    // PannedGains is used even at unity volume, so a ramp that arrives at 32767 still scales 1000
    // to 999, unlike MixStereo16.
    MixFrames16(src + 2 * i, dst + 2 * i, 1, PannedGains(audio::TruncToInt(g), pan), shift, copy);
  }
  return target;
}

void MixStereoFloat(const float* src, float* dst, int count, int volume, int pan, int copy) {
  const int frames = count / 2;
  if (frames <= 0) return;
  if (volume != audio::kUnityVolume) {
    MixFramesFloat(src, dst, frames, PannedGains(volume, pan), copy);
    return;
  }
  // At unity volume only the pan scales; a centred pan has both factors at 1.0 and leaves the
  // samples as they are.
  const PanFactors factors = PanScale(pan);
  for (int i = 0; i < frames; ++i) {
    const float l = src[2 * i] * factors.left;
    const float r = src[2 * i + 1] * factors.right;
    dst[2 * i] = copy ? l : dst[2 * i] + l;
    dst[2 * i + 1] = copy ? r : dst[2 * i + 1] + r;
  }
}

int RampMixStereoFloat(const float* src, float* dst, int count, int target, int start, int pan, int copy) {
  const int frames = count / 2;
  if (frames <= 0) return 0;
  float g = static_cast<float>(start);
  const float delta = static_cast<float>(target - start) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    g += delta;
    // The gain is truncated to an integer before use, so a float ramp also moves in steps of
    // 1/32767.
    MixFramesFloat(src + 2 * i, dst + 2 * i, 1, PannedGains(audio::TruncToInt(g), pan), copy);
  }
  return target;
}

void MixFloatTo16(const float* src, int16_t* dst, int count, int pan, int copy) {
  const int frames = count / 2;
  const PanFactors factors = PanScale(pan);
  for (int i = 0; i < frames; ++i) {
    // Limiting comes before the pan: a left sample of 2.0 with pan 16384 becomes 32767 first and
    // then 16383.
    int32_t l = audio::FloatToShort(src[2 * i]);
    int32_t r = audio::FloatToShort(src[2 * i + 1]);
    if (pan > 0) l = static_cast<int32_t>(static_cast<float>(l) * factors.left);
    if (pan < 0) r = static_cast<int32_t>(static_cast<float>(r) * factors.right);
    Store16(dst[2 * i], l, copy);
    Store16(dst[2 * i + 1], r, copy);
  }
}

void Mix16ToFloat(const int16_t* src, float* dst, int count, int pan, int copy) {
  const int frames = count / 2;
  const PanFactors factors = PanScale(pan);
  for (int i = 0; i < frames; ++i) {
    // Full negative scale, -32768, lands slightly below -1.0 because the divisor is 32767.
    const float l = audio::ShortToFloat(src[2 * i]) * factors.left;
    const float r = audio::ShortToFloat(src[2 * i + 1]) * factors.right;
    dst[2 * i] = copy ? l : dst[2 * i] + l;
    dst[2 * i + 1] = copy ? r : dst[2 * i + 1] + r;
  }
}
