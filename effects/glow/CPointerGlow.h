#pragma once
// A rotating star-shaped glow drawn around a point of a 24-bit bottom-up
// frame: each pixel's brightness comes from its polar coordinates through
// three response curves (the rays' radial weight, the brightness across a
// ray, and a halo independent of the rays).

#include <cstdint>

#include "effects/glow/CResponseCurve.h"
#include "platform/base/WinTypes.h"

struct CGlowRequest {
  BYTE* bits = nullptr;
  int width = 0;
  int height = 0;
  int x = 0;  // centre column
  int y = 0;  // centre memory row
  // Bytes 0, 1, 2 scale what is added to pixel bytes 0, 1, 2; 0 is white.
  DWORD colour = 0;
  int radius = 20;
  int rays = 5;
  float phase = 0;
  int additive = 1;
};

class CPointerGlow {
 public:
  void SetShape(int radius, int rays, float phase);
  // A null curve takes the default Bezier curve.
  void SetCurves(const CResponseCurve* fade, const CResponseCurve* ray, const CResponseCurve* halo);
  BYTE Intensity(int dx, int dy) const;
  void Draw(const CGlowRequest& request);

  int additive = 1;
  int radius = 20;
  int rays = 5;
  float phase = 0;
  CResponseCurve fade;
  CResponseCurve ray;
  CResponseCurve halo;
};
