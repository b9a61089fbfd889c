#pragma once
// The Bezier curves of the contrast and selective-brightness tables: a
// curve of up to six control points sampled at the 256 input levels by
// walking its parameter in steps of 1/256.

#include <cstdint>

struct ToneCurvePoint {
  double x = 0;
  double y = 0;
};

// Bernstein-weighted point at `t` of the curve through `points` (1..6).
ToneCurvePoint BezierPoint(const ToneCurvePoint* points, int count, double t);

// The curve's value at each level 0..255; between two samples whose x
// straddles a level the value is interpolated linearly.
void SampleToneCurve(const ToneCurvePoint* points, int count, double out[256]);
