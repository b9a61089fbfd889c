#pragma once
// The crop of the panorama: four corners in panorama pixels, top-left A,
// top-right B, bottom-right C, bottom-left D.

#include "libs/seamjoin/PanoImage.h"

namespace seamjoin {

struct CropQuad {
  enum Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  PanoPoint a, b, c, d;

  // Moves one edge by `distance` pixels (down or right positive); each
  // moved corner slides along the line through it perpendicular to that
  // edge. An edge that passes the opposite one swaps with it.
  void MoveEdge(double distance, Edge edge);
  bool IsSet() const { return !(b.x == 0 && c.x == 0); }
};

// Direction of `point` seen from `centre`, 0 ... 2 pi.
double PointAngle(PanoPoint point, PanoPoint centre);
PanoPoint RotatePoint(PanoPoint point, PanoPoint centre, double angle);
// Foot of the perpendicular from `p` onto the line through `q` of slope `slope`.
PanoPoint PerpendicularFoot(PanoPoint p, PanoPoint q, double slope);

}  // namespace seamjoin
