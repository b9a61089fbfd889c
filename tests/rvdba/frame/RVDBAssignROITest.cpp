#include "rvdba/frame/RVDBAssignROI.h"

#include <gtest/gtest.h>

namespace rvdba {
namespace {

TEST(RVDBAssignROI, OverlapIsCentreDistanceBelowSmallerRadius) {
  const struct {
    RVDBAssignROI a, b;
    bool overlaps;
    const char* what;
  } cases[] = {
      {{0, 0, 2, 2, 0, 0}, {0.5f, 0.5f, 1.5f, 1.5f, 45, 7}, true, "same centre; angle and flags ignored"},
      {{1, 1, 1, 1, 0, 0}, {0, 0, 2, 2, 0, 0}, false, "same centre, one radius 0"},
      {{0, 0, 6, 8, 0, 0}, {3, 9, 3, 9, 0, 0}, false, "radius 0 far away"},
      {{0, 0, 6, 8, 0, 0}, {3, 4, 9, 12, 0, 0}, false, "centres exactly the smaller radius apart"},
      {{0, 0, 6, 8, 0, 0}, {2, 3, 8, 11, 0, 0}, true, "centres closer than both radii"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.what;
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.what << " (swapped)";
  }
  const RVDBAssignROI none;
  EXPECT_EQ(none.X1 + none.Y2 + none.Angle, 0.0f);
  EXPECT_EQ(none.AssignFlags, 0);
}

}  // namespace
}  // namespace rvdba
