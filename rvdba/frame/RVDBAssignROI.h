#pragma once
// A face region of a category assignment, in relative image coordinates.

#include <cstdint>

namespace rvdba {

struct RVDBAssignROI {
  float X1 = 0.0f, Y1 = 0.0f, X2 = 0.0f, Y2 = 0.0f, Angle = 0.0f;
  int32_t AssignFlags = 0;

  RVDBAssignROI() = default;
  RVDBAssignROI(float x1, float y1, float x2, float y2, float angle, int32_t flags)
      : X1(x1), Y1(y1), X2(x2), Y2(y2), Angle(angle), AssignFlags(flags) {}

  // True when the centres are closer than the smaller of the two radii (centre
  // to the corner X1,Y1); angle and flags take no part.
  bool Overlaps(const RVDBAssignROI& other) const;
};

}  // namespace rvdba
