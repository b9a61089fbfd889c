#pragma once
// A response curve over 0..1: a cubic fall-off, a cubic Bezier or a
// polyline through two inner points, copied by value. Other kinds give 0.

#include <cstdint>

struct CResponseCurve {
  static constexpr int32_t kCubicFalloff = 1;
  static constexpr int32_t kBezier = 3;
  static constexpr int32_t kPolyline = 4;

  int32_t kind = kBezier;
  float y0 = 1.0f;
  float x1 = 0.2f;
  float y1 = 1.0f;
  float x2 = 0.8f;
  float y2 = 0.0f;
  float y3 = 0.0f;

  float Evaluate(float v) const;
};
