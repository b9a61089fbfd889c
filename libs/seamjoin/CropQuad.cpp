/*
 * Geometry for the crop corners: moving an edge, and angles, rotation and projection of points.
 * MoveEdge slides two corners through SlideEdge and then restores the corner order; the other
 * functions stand alone and keep no state.
 */
#include "libs/seamjoin/CropQuad.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace seamjoin {
namespace {

// Moves p and q so that they shift by `distance` along one axis, each along
// the direction perpendicular to the edge p-q.
void SlideEdge(PanoPoint& p, PanoPoint& q, double distance, bool vertical) {
  const double ex = q.x - p.x, ey = q.y - p.y;
  const double length = std::hypot(ex, ey);
  // An edge of no length has no perpendicular, so both points shift straight along the axis.
  if (length == 0) {
    (vertical ? p.y : p.x) += distance;
    (vertical ? q.y : q.x) += distance;
    return;
  }
  // The perpendicular of the edge, scaled so that its moving component is 1.
  double nx = -ey / length, ny = ex / length;
  const double along = vertical ? ny : nx;
  // The edge runs along the moving axis, so its perpendicular never advances on it; the edge stays
  // put instead of dividing by almost zero.
  if (std::abs(along) < 1e-12) return;
  // For an edge from (0,0) to (4,3) moved vertically by 8, the normal (-0.6, 0.8) becomes (-0.75,
  // 1), and both ends shift by (-6, 8).
  nx /= along, ny /= along;
  p.x += nx * distance, p.y += ny * distance;
  q.x += nx * distance, q.y += ny * distance;
}

}  // namespace

void CropQuad::MoveEdge(double distance, Edge edge) {
  switch (edge) {
    case Top: SlideEdge(a, b, distance, true); break;
    case Bottom: SlideEdge(d, c, distance, true); break;
    case Left: SlideEdge(a, d, distance, false); break;
    case Right: SlideEdge(b, c, distance, false); break;
  }
  // Both corner pairs swap together, so a stays top-left. A top edge moved from y 10 to 60 past a
  // bottom at 40 leaves a.y at 40 and d.y at 60.
  if (edge == Top || edge == Bottom) {
    if (a.y > d.y) std::swap(a, d), std::swap(b, c);
  } else if (a.x > b.x) {
    std::swap(a, b), std::swap(d, c);
  }
}

double PointAngle(PanoPoint point, PanoPoint centre) {
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  constexpr double pi = std::numbers::pi;
  // Handled apart to avoid dividing by zero; a point equal to the centre gives pi / 2.
  if (dx == 0) return dy >= 0 ? pi / 2 : 3 * pi / 2;
  double angle = std::atan(dy / dx);
  // atan covers only the right half plane, so the left half is turned by pi: an offset of (-1,-1)
  // gives pi / 4 + pi = 5 pi / 4.
  if (dx < 0) angle += pi;
  else if (dy < 0) angle += 2 * pi;
  return angle;
}

// As y grows downwards in panorama pixels, a positive angle turns clockwise on screen: offset
// (1,0) turned by pi / 2 becomes (0,1).
PanoPoint RotatePoint(PanoPoint point, PanoPoint centre, double angle) {
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  const double c = std::cos(angle), s = std::sin(angle);
  return PanoPoint{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// Projects p - q onto the line's unit vector. With q (0,0), slope 1 and p (2,0) the foot is (1,1).
// The slope must be finite, so a vertical line cannot be given.
PanoPoint PerpendicularFoot(PanoPoint p, PanoPoint q, double slope) {
  const double ux = 1 / std::sqrt(1 + slope * slope), uy = slope * ux;
  const double t = (p.x - q.x) * ux + (p.y - q.y) * uy;
  return PanoPoint{q.x + t * ux, q.y + t * uy};
}

}  // namespace seamjoin
