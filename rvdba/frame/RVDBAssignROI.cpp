#include "rvdba/frame/RVDBAssignROI.h"

#include <algorithm>
#include <cmath>

namespace rvdba {

namespace {

struct Circle {
  double cx, cy;
  float radius;
};

Circle CircleOf(const RVDBAssignROI& r) {
  const double cx = (static_cast<double>(r.X1) + r.X2) / 2.0;
  const double cy = (static_cast<double>(r.Y1) + r.Y2) / 2.0;
  const double dx = cx - r.X1, dy = cy - r.Y1;
  return {cx, cy, static_cast<float>(std::sqrt(dx * dx + dy * dy))};
}

}  // namespace

bool RVDBAssignROI::Overlaps(const RVDBAssignROI& other) const {
  const Circle a = CircleOf(*this), b = CircleOf(other);
  const double dx = static_cast<float>(a.cx - b.cx);
  const double dy = a.cy - b.cy;
  const double distance = std::sqrt(dx * dx + dy * dy);
  return distance < std::min(a.radius, b.radius);
}

}  // namespace rvdba
