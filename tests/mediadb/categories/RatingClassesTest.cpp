/*
 * Checks how ratings map to the star classes 52 to 56, which rating a drop on a class writes, and
 * which ratings a set of selected classes covers.
 */
#include "mediadb/categories/RatingClasses.h"

#include <gtest/gtest.h>

namespace {

TEST(RatingClasses, EachRatingBelongsToOneStarClassAndADropWritesItsUpperBound) {
  struct Case {
    int rating;
    int starClass;  // 0: none
  };
  // Each class spans 51 ratings: 52 covers 1 to 51, 53 covers 52 to 102, up to 56 with 205 to 255.
  // The cases sit on both sides of these limits.
  const Case cases[] = {{0, 0}, {1, 52}, {51, 52}, {52, 53}, {102, 53}, {103, 54},
                        {153, 54}, {204, 55}, {205, 56}, {255, 56}, {256, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(ratingclass::ClassOfRating(c.rating), c.starClass) << c.rating;

  for (int stars = 1; stars <= 5; ++stars) {
    // The id is 51 plus the number of stars: three stars give class 54 and the drop rating 153.
    const ratingclass::RatingClass* star = ratingclass::Find(51 + stars);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->dropRating, 51 * stars);
    EXPECT_EQ(ratingclass::ClassOfRating(star->dropRating), star->id) << "a dropped file shows under its class";
  }
  EXPECT_EQ(ratingclass::Find(54)->dropRating, 153);
  EXPECT_EQ(ratingclass::Find(51)->dropRating, -1) << "the overview refuses drops";
  EXPECT_EQ(ratingclass::Find(50), nullptr);
  EXPECT_EQ(ratingclass::Find(57), nullptr);
}

TEST(RatingClasses, SelectedClassesSelectTheUnionOfTheirRanges) {
  // The ranges 1 to 51 and 103 to 153 leave a gap, so 52 and 102 must not be selected.
  const std::vector<int32_t> oneAndThree = {52, 54};
  struct Case {
    int rating;
    bool selected;
  };
  const Case cases[] = {{0, false}, {1, true}, {51, true}, {52, false}, {102, false},
                        {103, true}, {153, true}, {154, false}, {255, false}};
  for (const Case& c : cases) EXPECT_EQ(ratingclass::Selects(oneAndThree, c.rating), c.selected) << c.rating;
  EXPECT_TRUE(ratingclass::Selects({51}, 1));
  EXPECT_TRUE(ratingclass::Selects({51}, 255));
  EXPECT_FALSE(ratingclass::Selects({51}, 0)) << "not rated is in no class";
  EXPECT_FALSE(ratingclass::Selects({}, 100));
}

}  // namespace
