/*
 * Turns an album's playing length or byte count into a meter level and a label, choosing the
 * measure by burn type.
 */
#include "mainwnd/window/AlbumCapacity.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kAudioCdFullMs = 6660000.0;
constexpr double kDataCdFullBytes = 975.0 * 1048576.0;
// Nominal 4.7e9 bytes times one and a half, as a single-precision number.
constexpr double kDataDvdFullBytes = static_cast<double>(static_cast<float>(4.7e9 * 1.5));

int Level(double measure, double full) {
  if (measure <= 0) return 0;
  // Adding 0.5 before the floor rounds to the nearest step: 4440000 ms of audio gives 666.67, so
  // 667. The limit is tested on the double, before the cast to int could overflow.
  const double level = std::floor(measure * AlbumCapacity::kFullMeter / full + 0.5);
  return level >= AlbumCapacity::kFullMeter ? AlbumCapacity::kFullMeter : static_cast<int>(level);
}

}  // namespace

AlbumCapacity AlbumCapacity::Measure(int burnType, INT64 lengthMs, INT64 bytes) {
  AlbumCapacity result;
  char text[64];
  if (burnType == kAudioCd) {
    result.level = Level(static_cast<double>(lengthMs), kAudioCdFullMs);
    const INT64 seconds = lengthMs > 0 ? lengthMs / 1000 : 0;
    // For example, 3725000 ms is 3725 seconds and reads 1h:02m:05s.
    std::snprintf(text, sizeof text, "%dh:%.2dm:%.2ds", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  } else {
    result.level = Level(static_cast<double>(bytes), burnType == kDataDvd ? kDataDvdFullBytes : kDataCdFullBytes);
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes > 0 ? bytes : 0) / 1048576.0);
  }
  result.label = text;
  return result;
}
