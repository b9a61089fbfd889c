#pragma once
// The rating branch of the category list box: the overview "My rating" and
// the five star classes, with the ratings (0..255 in the database, 0 = not
// rated) each class selects and the rating a drop onto it writes.

#include <cstdint>
#include <vector>

namespace ratingclass {

constexpr int32_t kOverview = 51;
constexpr int32_t kFirstStar = 52;
constexpr int32_t kLastStar = 56;

struct RatingClass {
  int32_t id;
  const char* setting;      // string setting in section "GUI" holding the caption
  unsigned captionString;   // string resource of the default caption
  const char* caption;      // that default caption
  int32_t lower;            // ratings selected, both bounds included
  int32_t upper;
  int32_t dropRating;       // written by a drop; -1: drops refused
};

// Null for an id outside 51..56.
const RatingClass* Find(int32_t id);
// The star class whose bounds hold the rating; 0 for 0 (not rated) or out of range.
int32_t ClassOfRating(int32_t rating);
// Whether any of the selected classes selects the rating.
bool Selects(const std::vector<int32_t>& selectedIds, int32_t rating);

}  // namespace ratingclass
