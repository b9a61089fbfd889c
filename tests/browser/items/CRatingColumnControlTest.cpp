/*
 * Checks how a click's horizontal offset within the rating column turns into a star position, from
 * -1 for no rating to 4 for five stars.
 */
#include <gtest/gtest.h>

#include "browser/items/CRatingColumnControl.h"

namespace {

TEST(CRatingColumnControlTest, TheHalfOfAStarDecidesItsCount) {
  constexpr int w = 16;
  struct Row {
    int dx;
    int position;  // stars = position + 1
    const char* what;
  } rows[] = {
      {1, -1, "the left half of the first star removes the rating"}, {8, 0, "its right half gives one star"},
      {2 * w + 3, 1, "the left half of the third star gives two"},   {2 * w + 12, 2, "its right half gives three"},
      {4 * w + 15, 4, "the right half of the fifth gives five"},     {9 * w, 4, "never more than five"},
  };
  for (const Row& r : rows) EXPECT_EQ(CRatingColumnControl::PositionAt(r.dx, w), r.position) << r.what;
  // With a width of zero there is nothing to divide the offset by, so the result is no rating.
  EXPECT_EQ(CRatingColumnControl::PositionAt(30, 0), -1) << "no star images";
}

}  // namespace
