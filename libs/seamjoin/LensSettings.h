#pragma once
// The lens values the alignment reads and updates: focal length and frame,
// horizon, distortion and brightness falloff, and how far each may be
// estimated.

#include <cstdint>

#include "libs/seamjoin/PanoSettings.h"
#include "libs/seamjoin/TiltWarpMap.h"

namespace seamjoin {

struct LensSettings {
  double focalLength = 40.0;
  double frameWidth = 36.0;
  double frameHeight = 24.0;
  double horizon = 0.5;
  bool sphericalVertical = false;
  bool useHorizon = true;
  bool lensChanged = false;
  int mode = 0;  // 0 estimate freely, 1 within rangePercent, 2 fixed
  int rangePercent = 30;
  int frameFormat = 1;
  bool searchDistortion = false;
  int16_t distortion = 0;
  bool searchShading = false;
  double shadingStrength = 0;
  double shadingMix = 0;
  // Handed through to the tilt warp when set.
  bool hasProjectionValues = false;
  TiltExtras projectionValues;
  bool noProjection = false;

  static LensSettings FromSettings(const PanoSettings& settings);
};

}  // namespace seamjoin
