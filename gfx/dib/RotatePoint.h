#pragma once
// Turns a point about a centre (the knob renderer's needle).

struct FloatPoint {
  float x;
  float y;
};

// Angle in radians; sine and cosine in single precision.
FloatPoint& RotatePoint(FloatPoint& result, const FloatPoint& centre, const FloatPoint& point, float angle);
