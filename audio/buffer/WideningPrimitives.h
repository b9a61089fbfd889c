#pragma once
// In-place widenings for the effects' format conversions. Each works from
// the end of the data backwards, so the wider result may start at the same
// address as its input.

#include <cstdint>

// destination[i] = source[i] / 32768 for `count` samples.
void ShortToFloatInPlace(float* destination, const int16_t* source, int count);
// `count` mono samples become `count` stereo frames, each sample twice.
void MonoToStereo16InPlace(int16_t* samples, int count);
// The same for 32-bit samples, float or integer.
void MonoToStereo32InPlace(void* samples, int count);
