/*
 * Builds lookup tables that map each channel value to its adjusted value. BuildTable applies
 * contrast, then brightness, then gamma, each working on the entries left by the step before, so
 * the order matters.
 */
#include "seamjoin/ToneTables.h"

#include <algorithm>
#include <cmath>

namespace seamjoin {
namespace {

// Both sizes share the steps; only the scale, the fixed-point shift and the
// contrast cap differ.
template <typename T, int kTop, int kShift>
void FillRamp(T* table, int from, int to, int64_t a, int64_t b) {
  if (from == to) return;
  // The added 1 makes up for the truncated step. From 1 to 254 with values 0 to 255 the step is
  // 66313 and the last entry 255; without it the ramp would end at 254.
  const int64_t step = ((b - a + 1) << kShift) / (to - from);
  int64_t value = a << kShift;
  for (int i = from; i <= to; ++i) {
    table[i] = static_cast<T>(value >> kShift);
    value += step;
  }
}

template <typename T, int kTop, int kShift, int kMaxContrast>
void BuildTable(T* table, int k, int brightness, double gamma) {
  if (k == 0) {
    for (int i = 0; i <= kTop; ++i) table[i] = static_cast<T>(i);
  } else if (k < 0) {
    // Lower contrast narrows the output range: k = -28 maps 0 to 28 and 255 to 228 in the 8-bit
    // table.
    FillRamp<T, kTop, kShift>(table, 0, kTop, -k, k + kTop + 1);
  } else {
    k = std::min(k, kMaxContrast);
    // Higher contrast cuts off both ends: with k = 28, entries 0 to 27 become 0, entries 228 to
    // 255 become 255.
    std::fill(table, table + k, T{0});
    FillRamp<T, kTop, kShift>(table, k, kTop - k, 0, kTop);
    std::fill(table + kTop + 1 - k, table + kTop + 1, static_cast<T>(kTop));
  }
  // Clamped before the cast, so 250 + 10 gives 255 instead of wrapping to 4.
  for (int i = 0; i <= kTop; ++i) table[i] = static_cast<T>(std::clamp(table[i] + brightness, 0, kTop));
  if (gamma != 1) {
    // Values above 1 brighten the middle tones: gamma 2 turns 64 into 128, while both ends stay.
    for (int i = 0; i <= kTop; ++i)
      table[i] = static_cast<T>(std::floor(kTop * std::pow(table[i] / static_cast<double>(kTop), 1 / gamma) + 0.5));
  }
}

}  // namespace

void FillToneRamp(uint8_t* table, int from, int to, int a, int b) { FillRamp<uint8_t, 255, 16>(table, from, to, a, b); }

void BuildToneTable(uint8_t* table, int contrast, int brightness, double gamma) {
  BuildTable<uint8_t, 255, 16, 127>(table, contrast, brightness, gamma);
}

void FillToneRamp16(uint16_t* table, int from, int to, int a, int b) {
  FillRamp<uint16_t, 65535, 12>(table, from, to, a & 0xFFFFFF, b & 0xFFFFFF);
}

void BuildToneTable16(uint16_t* table, int contrast, int brightness, double gamma) {
  BuildTable<uint16_t, 65535, 12, 32512>(table, contrast, brightness, gamma);
}

}  // namespace seamjoin
