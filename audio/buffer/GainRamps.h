#pragma once
// Gains and fades on interleaved samples, in fixed point. A 16.16 gain has
// 65536 as unity and a gained 16-bit sample is (sample × gain) >> 16 with an
// arithmetic shift. The ramps keep their gain in 32.32 (an integer gain and a
// 32-bit fraction with a carry between them), so a long fade ends where
// integer steps alone would drift. Counts are in samples; nothing happens for
// a count of 0 or less.

#include <cstdint>

// Gain moving linearly from `startGain` toward `endGain` (16.16, read as
// unsigned) over `count` samples. A rising or flat ramp adds the gained
// source into `dst` with saturation; a falling one overwrites `dst`, which
// lets a crossfade write its falling half first and add its rising half.
void RampMix16(const int16_t* src, int16_t* dst, int count, uint32_t startGain, uint32_t endGain);
// The same ramp applied in place; the gained value is stored as its 16 bits
// without limiting.
void RampInPlace16(int16_t* samples, int count, uint32_t startGain, uint32_t endGain);
// sample = limit((sample × gain) >> 16), the product taken at 64 bits.
void Gain16(int16_t* samples, int count, int32_t gain);
// Per-channel 16.16 gains over count / 2 stereo frames, each gain read as
// unsigned and limited to 65535 (so 65535 is about unity).
void ChannelGains16(int16_t* frames, int count, int32_t leftGain, int32_t rightGain);
// Left samples × leftGain / 32767, right samples × rightGain / 32767.
void ChannelGainsFloat(float* frames, int count, int32_t leftGain, int32_t rightGain);
// Every `stride`-th of the first `count` samples × factor.
void ScaleFloat(float* samples, int count, float factor, int stride);
