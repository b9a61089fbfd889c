/*
 * Turns a glow request into pixels in one pass. Draw stores the shape and three fixed curves in
 * the object, replacing what SetShape or SetCurves left there, then asks Intensity for the
 * strength of each pixel in the clipped square around the centre. Intensity reads only that stored
 * state, so a direct call sees the last shape and curves set.
 */
#include "effects/glow/CPointerGlow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/colour/FrameRows.h"

void CPointerGlow::SetShape(int r, int n, float p) {
  radius = r;
  rays = n;
  phase = p;
}

void CPointerGlow::SetCurves(const CResponseCurve* f, const CResponseCurve* r, const CResponseCurve* h) {
  fade = f ? *f : CResponseCurve{};
  ray = r ? *r : CResponseCurve{};
  halo = h ? *h : CResponseCurve{};
}

BYTE CPointerGlow::Intensity(int dx, int dy) const {
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  const float r = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  // The centre has no direction, so it gets full brightness without going through the curves.
  if (r < 0.1f) return 255;
  float theta = std::atan2(static_cast<float>(dy), static_cast<float>(dx));
  if (theta < 0) theta += kTwoPi;
  // No rays would never step past theta; one ray is the nearest shape.
  const float spacing = kTwoPi / static_cast<float>(std::max(1, rays));
  float b = phase;
  // A phase far below theta jumps close first; then ray by ray.
  if (theta - b > 64 * spacing) b += spacing * std::floor((theta - b) / spacing - 1);
  while (b <= theta) b += spacing;
  const float R = static_cast<float>(std::max(1, radius));
  // For a phase not above theta, b is now the first ray past the pixel; u and w are the arc
  // lengths to that ray and to the one before it, in radii. With 4 rays, phase 0 and theta 0, b is
  // a quarter turn, so w is 0 and the pixel lies on a ray.
  const float u = r * (b - theta) / R;
  const float w = r * (spacing - (b - theta)) / R;
  const float e = halo.Evaluate(r / R) + fade.Evaluate(r / R) * (ray.Evaluate(u) + ray.Evaluate(w));
  if (e < 0) return 0;
  // Tested before the cast, because an e of 1 would give 256, which wraps to 0 in a byte.
  if (e >= 1) return 255;
  return static_cast<BYTE>(e * 256);
}

void CPointerGlow::Draw(const CGlowRequest& q) {
  additive = q.additive;
  SetShape(q.radius, q.rays, q.phase);
  const CResponseCurve fadeCurve{CResponseCurve::kCubicFalloff, 1.0f, 0.0f, 0, 0, 0, 0};
  const CResponseCurve rayCurve{CResponseCurve::kPolyline, 1.0f, 0.1f, 0.1f, 0.9f, 0.01f, 0.0f};
  const CResponseCurve haloCurve{CResponseCurve::kPolyline, 0.7f, 0.2f, 0.1f, 0.4f, 0.0f, 0.0f};
  SetCurves(&fadeCurve, &rayCurve, &haloCurve);
  if (!q.bits || q.width <= 0 || q.height <= 0) return;
  const int R = q.radius;
  const long stride = static_cast<long>(FrameStride(q.width));
  const BYTE tint[3] = {static_cast<BYTE>(q.colour), static_cast<BYTE>(q.colour >> 8),
                        static_cast<BYTE>(q.colour >> 16)};
  // A radius of 0 or less leaves this range empty and draws nothing.
  for (int dy = std::max(-R, -q.y); dy < std::min(R, q.height - q.y); ++dy) {
    BYTE* row = q.bits + (q.y + dy) * stride;
    for (int dx = std::max(-R, -q.x); dx < std::min(R, q.width - q.x); ++dx) {
      const int I = Intensity(dx, dy);
      BYTE* p = row + 3L * (q.x + dx);
      for (int k = 0; k < 3; ++k) {
        if (q.colour == 0)
          p[k] = static_cast<BYTE>(additive ? std::min(255, p[k] + I) : I);
        else if (additive)
          p[k] = static_cast<BYTE>(std::min(255, p[k] + ((tint[k] * I) >> 8)));
        else
          p[k] = static_cast<BYTE>((tint[k] * I) >> 8);
      }
    }
  }
}
