#include "mediadb/categories/RatingClasses.h"

namespace ratingclass {

namespace {

// A star class selects the ratings above the class below it, up to 51 times
// its number of stars; a drop writes that upper bound.
constexpr RatingClass kClasses[] = {
    {51, "RatingCatOverview", 64338, "My rating", 1, 255, -1},
    {52, "RatingCat0", 64339, "1 star", 1, 51, 51},
    {53, "RatingCat1", 64340, "2 stars", 52, 102, 102},
    {54, "RatingCat2", 64341, "3 stars", 103, 153, 153},
    {55, "RatingCat3", 64342, "4 stars", 154, 204, 204},
    {56, "RatingCat4", 64343, "5 stars", 205, 255, 255},
};

}  // namespace

const RatingClass* Find(int32_t id) {
  for (const RatingClass& rating : kClasses)
    if (rating.id == id) return &rating;
  return nullptr;
}

int32_t ClassOfRating(int32_t rating) {
  for (int32_t id = kFirstStar; id <= kLastStar; ++id) {
    const RatingClass* star = Find(id);
    if (rating >= star->lower && rating <= star->upper) return id;
  }
  return 0;
}

bool Selects(const std::vector<int32_t>& selectedIds, int32_t rating) {
  for (int32_t id : selectedIds) {
    const RatingClass* selected = Find(id);
    if (selected && rating >= selected->lower && rating <= selected->upper) return true;
  }
  return false;
}

}  // namespace ratingclass
