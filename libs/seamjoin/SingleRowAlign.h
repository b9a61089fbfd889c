#pragma once
// Aligns one horizontal row of photos, left to right: estimates the lens
// from one neighbour pair when asked, warps every photo onto the panorama
// surface with the lens values, then finds for every neighbour pair how far
// the right photo overlaps the left one and how far it lies lower.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/seamjoin/GlobalAlign.h"
#include "libs/seamjoin/LensSettings.h"

namespace seamjoin {

class PanoImage;

class SingleRowAlign : public GlobalAlign {
 public:
  // `lens` and `fileNames` (the photos' files, in the order of the list)
  // stay the caller's; both must outlive the run.
  void Configure(bool runLensSearch, LensSettings* lens, bool useWarpMap, bool skipPairSearch,
                 const std::vector<std::string>* fileNames);
  // 0 when cancelled or a warp failed.
  int Run(const std::vector<PanoImage*>& photos) override;

  // False when a warp failed or the user cancelled.
  bool ChooseLensPair(const std::vector<PanoImage*>& photos);
  // Estimates the lens from photos `pair` and `pair` + 1 into the lens
  // settings; false when cancelled or the pair has no overlap.
  bool EstimateLens(const std::vector<PanoImage*>& photos, size_t pair);

 private:
  bool WarpPhoto(PanoImage& photo, double focal, int16_t distortion, double horizon, double shadingMix,
                 double shadingStrength, bool reportProgress) const;
  // The overlap error of the two search copies warped with a trial lens, or
  // -1 when it cannot be measured.
  double TryLens(const PanoImage& a, const PanoImage& b, double focal, double distortion);
  double TryShading(const PanoImage& a, const PanoImage& b, double mix, double strength) const;
  void SetWindow(int low, int high, int mid);
  bool ReloadWarpedForLens(const std::vector<PanoImage*>& photos) const;

  LensSettings* lens_ = nullptr;
  const std::vector<std::string>* fileNames_ = nullptr;
  bool runLensSearch_ = false;
  bool useWarpMap_ = true;
  bool skipPairSearch_ = false;

  int bestOffsetX_ = 0;
  int bestOffsetY_ = 0;
  int bestWindowLow_ = 0;
  int bestWindowHigh_ = 0;
  int bestWindowMid_ = 0;
  double bestError_ = 0;
  double bestFocal_ = -1;
  double bestDistortion_ = 0;
  int windowLow_ = -5;
  int windowHigh_ = 5;
  int windowMid_ = 0;
  double trialHorizon_ = 0.5;
  bool bright_ = false;
};

// Writes the right photo's overlapWidth and verticalOffset and marks it
// aligned: a coarse search on small copies, refined level by level.
bool FindPairOverlap(PanoImage& left, PanoImage& right);

}  // namespace seamjoin
