/*
 * Fills lookup tables that map an input level to an output level. The 8-bit and 16-bit entry
 * points instantiate the same templates with their own top value, fixed-point shift and contrast
 * cap. Tone tables apply contrast, then brightness, then gamma; levels tables stretch between a
 * black and a white point through Levels. RemapHistogram then carries existing counts through a
 * finished 8-bit table.
 */
#include "libs/seamjoin/ToneTables.h"

#include <algorithm>
#include <cmath>

#include "libs/seamjoin/ColourHistograms.h"

namespace seamjoin {
namespace {

// Both sizes share the steps; only the scale, the fixed-point shift and the
// contrast cap differ.
template <typename T, int kTop, int kShift>
void FillRamp(T* table, int from, int to, int64_t a, int64_t b) {
  // Avoids a division by zero; the table is left unwritten in that case.
  if (from == to) return;
  const int64_t step = ((b - a + 1) << kShift) / (to - from);
  int64_t value = a << kShift;
  for (int i = from; i <= to; ++i) {
    table[i] = static_cast<T>(value >> kShift);
    value += step;
  }
}

// Positive k steepens the curve: 50 in 8 bits sets entries 0 to 49 to 0, ramps 50 to 205 and sets
// 206 to 255 to 255. Negative k flattens it: -50 yields outputs from 50 to 206.
template <typename T, int kTop, int kShift, int kMaxContrast>
void BuildTable(T* table, int k, int brightness, double gamma) {
  if (k == 0) {
    for (int i = 0; i <= kTop; ++i) table[i] = static_cast<T>(i);
  } else if (k < 0) {
    FillRamp<T, kTop, kShift>(table, 0, kTop, -k, k + kTop + 1);
  } else {
    // The cap keeps the start of the ramp below its end: 127 leaves entries 127 to 128.
    k = std::min(k, kMaxContrast);
    std::fill(table, table + k, T{0});
    FillRamp<T, kTop, kShift>(table, k, kTop - k, 0, kTop);
    std::fill(table + kTop + 1 - k, table + kTop + 1, static_cast<T>(kTop));
  }
  // Brightness is clipped before gamma, so levels pushed past either end are merged and gamma
  // cannot separate them again.
  for (int i = 0; i <= kTop; ++i) table[i] = static_cast<T>(std::clamp(table[i] + brightness, 0, kTop));
  if (gamma != 1) {
    // A gamma above 1 lifts the middle: with gamma 2, level 64 becomes 128.
    for (int i = 0; i <= kTop; ++i)
      table[i] = static_cast<T>(std::floor(kTop * std::pow(table[i] / static_cast<double>(kTop), 1 / gamma) + 0.5));
  }
}

// The stretched and gamma-curved value of i, before any output range.
template <int kTop>
int64_t Levels(int i, int black, int white, double gamma) {
  // Keeps the divisor at 1 or more when black reaches white. With black 50, white 200 and gamma 1,
  // input 125 gives 127.5 and rounds to 128.
  const int n = std::min(black, white - 1);
  const double e = static_cast<double>(kTop) / (white - n) * (i - n);
  // A fractional power of a negative number is not real, so inputs below black are curved by
  // magnitude and get their sign back.
  const double curved = kTop * std::pow(std::abs(e) / kTop, 1 / gamma);
  return static_cast<int64_t>(e < 0 ? -curved + 0.5 : curved + 0.5);
}

template <typename T, int kTop>
void LevelsTable(T* table, int black, int white, double gamma) {
  if (gamma == 0) return;
  black = std::clamp(black, 0, kTop - 1);
  white = std::clamp(white, 1, kTop);
  for (int i = 0; i <= kTop; ++i) table[i] = static_cast<T>(std::clamp<int64_t>(Levels<kTop>(i, black, white, gamma), 0, kTop));
}

template <typename T, int kTop>
void LevelsMapTable(T* table, int inBlack, int inWhite, int outBlack, int outWhite, double gamma) {
  if (gamma == 0) return;
  inBlack = std::clamp(inBlack, 0, kTop - 1);
  outBlack = std::clamp(outBlack, 0, kTop - 1);
  inWhite = std::clamp(inWhite, 1, kTop);
  outWhite = std::clamp(outWhite, 1, kTop);
  if (outBlack >= outWhite) outBlack = outWhite - 1;
  for (int i = 0; i <= kTop; ++i) {
    const double q = static_cast<double>(Levels<kTop>(i, inBlack, inWhite, gamma));
    // Levels is not clamped first, so inputs below inBlack can fall below outBlack: with input 50
    // to 200, output 100 to 200 and gamma 1, level 20 gives 80.
    table[i] = static_cast<T>(std::clamp(outBlack + (outWhite - outBlack) * q / kTop, 0.0, double(kTop)));
  }
}

}  // namespace

void BuildLevelsTable(uint8_t* table, int black, int white, double gamma) {
  LevelsTable<uint8_t, 255>(table, black, white, gamma);
}
void BuildLevelsTable16(uint16_t* table, int black, int white, double gamma) {
  LevelsTable<uint16_t, 65535>(table, black, white, gamma);
}
void BuildLevelsMapTable(uint8_t* table, int inBlack, int inWhite, int outBlack, int outWhite, double gamma) {
  LevelsMapTable<uint8_t, 255>(table, inBlack, inWhite, outBlack, outWhite, gamma);
}
void BuildLevelsMapTable16(uint16_t* table, int inBlack, int inWhite, int outBlack, int outWhite, double gamma) {
  LevelsMapTable<uint16_t, 65535>(table, inBlack, inWhite, outBlack, outWhite, gamma);
}

void RemapHistogram(const uint8_t* table, ColourHistograms& histograms) {
  // A copy, since the same bins are cleared and refilled. Several old levels can land in one bin,
  // hence the addition; the total count stays the same.
  const auto old = histograms.channels[3].bins;
  histograms.channels[3].bins.fill(0);
  for (int k = 0; k < 256; ++k) histograms.channels[3].bins[table[k]] += old[k];
}

void FillToneRamp(uint8_t* table, int from, int to, int a, int b) { FillRamp<uint8_t, 255, 16>(table, from, to, a, b); }

void BuildToneTable(uint8_t* table, int contrast, int brightness, double gamma) {
  BuildTable<uint8_t, 255, 16, 127>(table, contrast, brightness, gamma);
}

void FillToneRamp16(uint16_t* table, int from, int to, int a, int b) {
  // Keeps the low 24 bits of both ends, so a negative value would enter as a large positive one.
  // BuildTable calls FillRamp directly and is not masked.
  FillRamp<uint16_t, 65535, 12>(table, from, to, a & 0xFFFFFF, b & 0xFFFFFF);
}

void BuildToneTable16(uint16_t* table, int contrast, int brightness, double gamma) {
  BuildTable<uint16_t, 65535, 12, 32512>(table, contrast, brightness, gamma);
}

}  // namespace seamjoin
