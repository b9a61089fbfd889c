#pragma once
// The trials of the lens estimation: which neighbour pair it measures, the
// focal lengths and distortions it tries phase by phase, and the grid of
// the brightness falloff search. Kept apart from the measuring so that the
// order of the trials can be checked on its own.

#include <utility>
#include <vector>

#include "libs/seamjoin/LensSettings.h"

namespace seamjoin {

// The pairs tried as the lens pair, the middle one first, then alternately
// right and left of it, until one falls outside the row.
std::vector<int> LensPairOrder(int photoCount);

// Focal lengths (mm) the estimation may try and where it starts.
struct FocalRange {
  double lower = 28;
  double upper = 60;
  double start = 40;
};
// `freeStart` is the start of a free estimation (the library's setting).
FocalRange LensFocalRange(const LensSettings& lens, double freeStart);

class LensSearchSteps {
 public:
  LensSearchSteps(double lowerFocal, double upperFocal) : lower_(lowerFocal), upper_(upperFocal) {}

  // 0: from start down to the lower bound; 1: from start up to the upper
  // bound, both in whole millimetres.
  void BeginCoarse(int phase, double start, double distortion);
  // 2: best ± 0.5 mm within the bounds, in tenths of it but at least 0.25
  // mm. False when that range is empty.
  bool BeginFine(double best, double distortion);
  // 3: distortion from 0 downwards; for each, the focal length from the top
  // of [best - 2 %, best + 1 %] down in thirds of that range.
  void BeginDistortion(double best);

  bool InRange() const;
  // Steps to the next trial; in the distortion phase `best` re-centres the
  // range whenever the distortion steps. True when it did step it.
  bool Next(double best);

  int phase() const { return phase_; }
  double focal() const { return focal_; }
  double distortion() const { return distortion_; }

 private:
  void CentreOn(double best);

  double lower_;
  double upper_;
  int phase_ = 0;
  double low_ = 0;
  double high_ = 0;
  double focal_ = 0;
  double distortion_ = 0;
};

// The 6 x 6 points of one round of the falloff grid (mix, strength in
// percent), those within 0 ... 100.
std::vector<std::pair<int, int>> ShadingGrid(int centreMix, int centreStrength, int stepMix, int stepStrength);
// The step of the next round.
inline int NextShadingStep(int step) { return step / 3 < 1 ? 1 : step / 3; }

}  // namespace seamjoin
