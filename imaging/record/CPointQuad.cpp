/*
 * Does the crop and rotation geometry on four corners kept in two parallel arrays. Init sets the
 * corner order, and Rotate, Translate and Scale move the corners without changing it, which the
 * inside test of ShrinkInto relies on. SubRect, FitRotated and MoveInside read opposite corners as
 * box edges, so they call UpdateBounds first, which discards any rotation. ShrinkInto works on the
 * turned corners themselves.
 */
#include "imaging/record/CPointQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "imaging/record/CBitmapInfo.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSixth = kPi / 6;
constexpr double kEpsilon = 1e-10;

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The cast alone cuts towards zero, so the half is added with the sign of the value: 2.5 becomes 3
// and -2.5 becomes -3.
LONG RoundAway(double value) { return static_cast<LONG>(value > 0 ? value + 0.5 : value - 0.5); }

}  // namespace

double CPointQuad::MinX() const { return std::min({x[0], x[1], x[2], x[3]}); }
double CPointQuad::MinY() const { return std::min({y[0], y[1], y[2], y[3]}); }
double CPointQuad::MaxX() const { return std::max({x[0], x[1], x[2], x[3]}); }
double CPointQuad::MaxY() const { return std::max({y[0], y[1], y[2], y[3]}); }

void CPointQuad::Init(double left, double top, double right, double bottom) {
  x[0] = left, y[0] = top;
  x[1] = right, y[1] = top;
  x[2] = right, y[2] = bottom;
  x[3] = left, y[3] = bottom;
}

void CPointQuad::InitFromRelative(const CBitmapInfo* info, double left, double right, double top, double bottom) {
  if (!info) return;
  const double w = info->view.pictureWidth, h = info->view.pictureHeight;
  Init(left * w, top * h, right * w, bottom * h);
}

void CPointQuad::InitFromCrop(const CBitmapInfo* info, int useVisible) {
  if (!info) return;
  if (useVisible)
    InitFromRelative(info, info->view.visibleLeft, info->view.visibleRight, info->view.visibleTop,
                     info->view.visibleBottom);
  else
    InitFromRelative(info, info->parameters.cropLeft, info->parameters.cropRight, info->parameters.cropTop,
                     info->parameters.cropBottom);
}

void CPointQuad::Translate(double dx, double dy) {
  for (int i = 0; i < 4; ++i) x[i] += dx, y[i] += dy;
}

void CPointQuad::Rotate(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  for (int i = 0; i < 4; ++i) {
    const double nx = c * x[i] - s * y[i], ny = c * y[i] + s * x[i];
    x[i] = nx, y[i] = ny;
  }
}

void CPointQuad::Scale(double factor) {
  // A factor of 0 would collapse the corners into one point, from which no later scaling could
  // recover.
  if (factor == 0) return;
  for (int i = 0; i < 4; ++i) x[i] *= factor, y[i] *= factor;
}

void CPointQuad::GetCentre(double& cx, double& cy) const {
  cx = (x[0] + x[1] + x[2] + x[3]) / 4;
  cy = (y[0] + y[1] + y[2] + y[3]) / 4;
}

// The centre is taken before Init overwrites the corners. The result is an upright box, so a
// rotation is lost here.
void CPointQuad::SetSizeAroundCentre(double width, double height) {
  double cx = 0, cy = 0;
  GetCentre(cx, cy);
  Init(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
}

void CPointQuad::UpdateBounds() { Init(MinX(), MinY(), MaxX(), MaxY()); }

void CPointQuad::SubRect(double left, double top, double right, double bottom) {
  UpdateBounds();
  const double minx = x[0], miny = y[0], w = x[2] - x[0], h = y[2] - y[0];
  Init(minx + w * left, miny + h * top, minx + w * right, miny + h * bottom);
}

// Width and height come from corners 0 and 2, so the quad should be an upright box, as FitRotated
// makes it. One direction is stretched and the other kept: a 100 by 100 box becomes 200 by 100 for
// aspect 2, and 100 by 200 for aspect 0.5.
void CPointQuad::SetAspect(double aspect) {
  const double w = std::fabs(x[2] - x[0]), h = std::fabs(y[2] - y[0]);
  // A flat box has no proportions to keep.
  if (aspect <= 0 || w == 0 || h == 0) return;
  const double current = w / h;
  double cx = 0, cy = 0;
  GetCentre(cx, cy);
  if (aspect >= current) {
    for (double& v : x) v = cx + (v - cx) * (aspect / current);
  } else {
    for (double& v : y) v = cy + (v - cy) * (current / aspect);
  }
}

// Within 30 degrees of upright the result is r, within 30 degrees of lying on its side 1 / r, and
// linear in between, without a jump at either limit. For r = 1.5 at 45 degrees the blend is half
// way: 1.5 + 0.5 * (0.667 - 1.5), about 1.083.
double CPointQuad::AspectForAngle(double radians, double pictureAspect) {
  const double r = pictureAspect;
  // The negated comparison also catches NaN. SetAspect ignores the 0 returned here, so the box
  // stays as it is.
  if (!(r > 0) || !std::isfinite(radians)) return 0;
  double a = std::fmod(radians, kPi);
  if (a < 0) a += kPi;
  if (a < kSixth || kPi - a < kSixth) return r;
  if (std::fabs(a - kPi / 2) < kSixth) return 1 / r;
  // Angles past a quarter turn are mirrored, so that 135 degrees blends like 45.
  const double c = a > kPi / 2 ? kPi - a : a;
  return r + (c - kSixth) * (6 / kPi) * (1 / r - r);
}

void CPointQuad::FitRotated(double radians, double aspect, double pictureAspect) {
  UpdateBounds();
  // Below about 0.6 degrees the bounding box is kept with its own proportions, even when an aspect
  // was passed.
  if (std::fabs(radians) <= 0.01) return;
  if (!(aspect > 0)) aspect = AspectForAngle(radians, pictureAspect);
  SetAspect(aspect);
}

int CPointQuad::ShrinkInto(CPointQuad outer) {
  const double cx = (x[0] + x[2]) / 2, cy = (y[0] + y[2]) / 2;
  for (int p = 0; p < 4; ++p) {
    for (int e = 0; e < 4; ++e) {
      const double qx = outer.x[e], qy = outer.y[e];
      const double rx = outer.x[(e + 1) % 4], ry = outer.y[(e + 1) % 4];
      // The cross product of the edge and the corner is not negative on the inner side, given the
      // corner order of Init.
      if ((x[p] - qx) * (qy - ry) + (rx - qx) * (y[p] - qy) >= 0) continue;
      const double d = Cross(x[p] - cx, y[p] - cy, rx - qx, ry - qy);
      if (std::fabs(d) <= kEpsilon) return 0;
      // The fraction of the way from centre to corner at which the edge's line is crossed: with
      // the centre at x = 5, the corner at 15 and the edge at 10, s is 0.5.
      const double s = Cross(qx - cx, qy - cy, rx - qx, ry - qy) / d;
      if (s - 1 > kEpsilon) continue;
      // The line runs through the centre or behind it, so shrinking cannot bring the corner
      // inside.
      if (!(s > 0)) return 0;
      // All corners shrink by the same s, which keeps centre, angle and proportions; later tests
      // see the smaller quad.
      for (int i = 0; i < 4; ++i) x[i] = cx + (x[i] - cx) * s, y[i] = cy + (y[i] - cy) * s;
    }
  }
  return 1;
}

int CPointQuad::MoveInside(CPointQuad outer) {
  UpdateBounds();
  outer.UpdateBounds();
  if (x[0] < outer.x[0]) Translate(outer.x[0] - x[0], 0);
  if (x[2] > outer.x[2]) Translate(-(x[2] - outer.x[2]), 0);
  if (y[0] < outer.y[0]) Translate(0, outer.y[0] - y[0]);
  if (y[2] > outer.y[2]) Translate(0, -(y[2] - outer.y[2]));
  Init(std::max(x[0], outer.x[0]), std::max(y[0], outer.y[0]), std::min(x[2], outer.x[2]),
       std::min(y[2], outer.y[2]));
  return x[0] < x[2] && y[0] < y[2] ? 1 : 0;
}

void CPointQuad::BoundsToRect(RECT& rect) const {
  rect.left = RoundAway(MinX());
  rect.top = RoundAway(MinY());
  rect.right = RoundAway(MaxX());
  rect.bottom = RoundAway(MaxY());
}

void CPointQuad::TopLeft(POINT& point) const {
  point.x = static_cast<LONG>(MinX());
  point.y = static_cast<LONG>(MinY());
}

void CPointQuad::RectAtTopLeft(const CPointQuad& other, double left, double top, double right, double bottom) {
  // Both minima are read before Init writes, so `other` may be this same quad.
  const double minx = other.MinX(), miny = other.MinY();
  Init(minx + left, miny + top, minx + right, miny + bottom);
}
