#pragma once
// Mixing of interleaved stereo frames (left first) from one block into
// another, with a volume, a pan and a headroom shift. `count` is in samples
// (frames × 2); `copy` nonzero overwrites the destination, zero adds into it
// (16-bit destinations with saturation).
//
// Volume is Q15 with 0x7fff as unity. Pan runs from −32768 to 32767 with 0
// as centre: a negative pan scales the right channel by (pan + 32768) / 32768,
// a positive one the left channel by (32768 − pan) / 32768; the other channel
// keeps the volume. `shift` moves every 16-bit source sample right before its
// gain. The ramped mixers move the volume from `start` toward `target` over
// the frames and return `target` for the caller to keep as its volume.

#include <cstdint>

void MixStereo16(const int16_t* src, int16_t* dst, int count, int volume, int pan, int shift, int copy);
int RampMixStereo16(const int16_t* src, int16_t* dst, int count, int target, int start, int pan, int shift, int copy);
void MixStereoFloat(const float* src, float* dst, int count, int volume, int pan, int copy);
int RampMixStereoFloat(const float* src, float* dst, int count, int target, int start, int pan, int copy);
// Volume and shift are not taken on the two mixers between formats.
void MixFloatTo16(const float* src, int16_t* dst, int count, int pan, int copy);
void Mix16ToFloat(const int16_t* src, float* dst, int count, int pan, int copy);
