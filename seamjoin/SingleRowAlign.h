#pragma once
// Aligns one horizontal row of photos, left to right: warps every photo
// onto the panorama surface with the lens values, then finds for every
// neighbour pair how far the right photo overlaps the left one and how far
// it lies lower.

#include <vector>

#include "seamjoin/LensSettings.h"

namespace seamjoin {

class PanoImage;

class SingleRowAlign {
 public:
  void Configure(LensSettings* lens, bool useWarpMap, bool skipPairSearch);
  // False when cancelled or a warp failed.
  bool Run(const std::vector<PanoImage*>& photos);

 private:
  LensSettings* lens_ = nullptr;
  bool useWarpMap_ = true;
  bool skipPairSearch_ = false;
};

// Writes the right photo's overlapWidth and verticalOffset and marks it
// aligned: a coarse search on small copies, refined level by level.
bool FindPairOverlap(PanoImage& left, PanoImage& right);

}  // namespace seamjoin
