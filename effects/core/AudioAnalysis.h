#pragma once
// Analysis of 32-bit float sample blocks for the audio-driven picture
// effects and the graphic equaliser: magnitudes of a spectrum, a
// second-order allpass section, its mix with the input, and decibels.

// In-place radix-2 transform of re + i·im (N = 2^m values each), then
// re[k] = |X[k]| / N; im keeps the transformed imaginary parts. `x` is the
// half turn (π). Always 0.
int FftMagnitude(float* re, float* im, int m, float x);

// One sample through the allpass (d + c(1 + d)z⁻¹ + z⁻²) / (1 + c(1 + d)z⁻¹ + d·z⁻²).
// The delay state is one for the whole program: callers run one section at
// a time and start each block with keep = 0, which resets it.
float AllpassSection(int keep, float sample, float gain, float c, float d);

// (a − b)·(1 − c) + (a + b)·c.
float AllpassMix(float a, float b, float c);

// Each of the 512 values becomes 20·log10(max(value, floor) / reference).
// A ratio that is not a positive number (a reference of 0 or below) gives
// 20·log10(floor) instead, logged once per call.
void ToDecibels(float* values, float reference, float floor);
