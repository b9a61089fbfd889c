/*
 * Evaluates a curve at one position, with the fields read differently by each kind. Outside 0..1
 * the known kinds give fixed end values instead of extrapolating. The Bezier first has to search
 * for its parameter, while the other two are computed directly.
 */
#include "effects/glow/CResponseCurve.h"

#include <algorithm>
#include <cmath>

namespace {

float Cube(float v) { return v * v * v; }

float Polyline(const CResponseCurve& c, float v) {
  if (v < 0) return c.y0;
  if (v >= 1) return c.y3;
  float xa = 0, ya = c.y0, xb = c.x1, yb = c.y1;
  if (v >= c.x2) {
    xa = c.x2, ya = c.y2, xb = 1, yb = c.y3;
  } else if (v >= c.x1) {
    xa = c.x1, ya = c.y1, xb = c.x2, yb = c.y2;
  }
  if (xb <= xa) return ya;
  return ya + (v - xa) * (yb - ya) / (xb - xa);
}

float Bezier(const CResponseCurve& c, float v) {
  if (v > 1) return 0;
  if (v < 0) return 1;
  const auto x = [&](float t) { return 3 * t * (1 - t) * (1 - t) * c.x1 + 3 * t * t * (1 - t) * c.x2 + Cube(t); };
  float t = v;
  float step = 0.1f;
  bool upward = true;
  // The search halves in on v; the cap only matters for control points that
  // make x(t) fold back, where it could otherwise circle for ever.
  for (int round = 0; round < 1000; ++round) {
    const float xt = x(t);
    if (std::fabs(xt - v) <= 0.001f) break;
    // Each overshoot turns the search round with a fifth of the step: 0.1, then -0.02, then 0.004.
    if ((upward && xt > v) || (!upward && xt < v)) {
      upward = !upward;
      step *= -0.2f;
    }
    t = std::clamp(t + step, 0.0f, 1.0f);
  }
  const float u = 1 - t;
  return Cube(u) * c.y0 + 3 * t * u * u * c.y1 + 3 * t * t * u * c.y2 + Cube(t) * c.y3;
}

}  // namespace

float CResponseCurve::Evaluate(float v) const {
  switch (kind) {
    case kCubicFalloff:
      if (v < 0) return 1;
      if (v > 1) return 0;
      // Here y0 and x1 are both heights, the inner control values of a cubic running from 1 to 0;
      // with 1 and 0 the middle gives 0.5.
      return Cube(1 - v) + 3 * v * (1 - v) * (1 - v) * y0 + 3 * v * v * (1 - v) * x1;
    case kPolyline: return Polyline(*this, v);
    case kBezier: return Bezier(*this, v);
    default: return 0;
  }
}
