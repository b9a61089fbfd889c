#include "files/model/MediaLength.h"

#include <cmath>

namespace media_length {

LONGLONG MsFromFrames(double frames, double framesPerSecond) {
  if (!(framesPerSecond > 0) || !std::isfinite(framesPerSecond) || !(frames >= 0)) return kUnknown;
  const double ms = frames * 1000.0 / framesPerSecond;
  // Compared as a double before the conversion, which is undefined for
  // values beyond the 64-bit range.
  if (!(ms <= static_cast<double>(kMaxMs))) return kUnknown;
  return static_cast<LONGLONG>(ms);
}

LONGLONG SamplesFromMs(LONGLONG ms) { return ms < 0 || ms > kMaxMs ? kUnknown : ms * 441 / 10; }

LONGLONG TicksFromSamples(LONGLONG samples) {
  return samples < 0 || samples > kMaxSamples ? kUnknown : samples * 100000 / 441;
}

LONGLONG SamplesFromTicks(LONGLONG ticks) {
  if (ticks < 0) return kUnknown;
  const double samples = static_cast<double>(ticks) * 0.00441;
  return samples <= static_cast<double>(kMaxSamples) ? static_cast<LONGLONG>(samples) : kUnknown;
}

}  // namespace media_length
