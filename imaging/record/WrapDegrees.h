#pragma once
// Angles are stored in [0, 360): an upright picture has no rotation,
// however many turns brought it there.

#include <cmath>

inline double WrapDegrees(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  // fmod of a tiny negative number plus 360 may round up to 360.
  return wrapped >= 360.0 ? 0 : wrapped;
}
