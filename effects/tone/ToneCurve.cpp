/*
 * Evaluates Bezier curves and turns them into one y value for each input level. SampleToneCurve
 * calls BezierPoint at growing parameters, and BezierPoint sums the control points with Bernstein
 * weights.
 */
#include "effects/tone/ToneCurve.h"

#include <cmath>

namespace {

constexpr int kBinomial[6][6] = {
    {1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0},
    {1, 3, 3, 1, 0, 0}, {1, 4, 6, 4, 1, 0}, {1, 5, 10, 10, 5, 1},
};

double Bernstein(int n, int j, double t) {
  if (n < 0 || n > 5 || j < 0 || j > n) return 0;
  return kBinomial[n][j] * std::pow(t, j) * std::pow(1 - t, n - j);
}

// A curve whose x stops short of a level (a degenerate control polygon)
// would otherwise walk its parameter for ever.
constexpr int kMaxStepsPerLevel = 4096;

}  // namespace

ToneCurvePoint BezierPoint(const ToneCurvePoint* points, int count, double t) {
  ToneCurvePoint p;
  const int n = count - 1;
  for (int j = 0; j < count; ++j) {
    const double w = Bernstein(n, j, t);
    p.x += w * points[j].x;
    p.y += w * points[j].y;
  }
  return p;
}

// `prev` and `t` hold the last sample taken as a level's value, and the search for the next level
// starts from there.
void SampleToneCurve(const ToneCurvePoint* points, int count, double out[256]) {
  constexpr double dt = 1.0 / 256;
  double t = 0;
  ToneCurvePoint prev;
  for (int i = 0; i < 256; ++i) {
    double next = prev.x < i ? t + dt : t;
    ToneCurvePoint p = BezierPoint(points, count, next);
    for (int steps = 0; std::trunc(p.x) < i && steps < kMaxStepsPerLevel; ++steps) {
      next += dt;
      p = BezierPoint(points, count, next);
    }
    // The step jumped past level i. `prev` stays put so the following levels can use the same gap:
    // between (9.5, 20) and (12.5, 26), level 11 gets 23.
    if (std::trunc(p.x) > i && p.x != prev.x) {
      out[i] = prev.y + (i - prev.x) / (p.x - prev.x) * (p.y - prev.y);
      continue;
    }
    prev = p;
    t = next;
    out[i] = p.y;
  }
}
