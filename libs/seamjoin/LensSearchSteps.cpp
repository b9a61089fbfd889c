/*
 * Plans the trials of a lens estimate without measuring anything itself. LensPairOrder and
 * LensFocalRange settle which pair to use and which focal lengths are allowed; LensSearchSteps
 * then holds one current trial in focal_ and distortion_. A Begin call must come first, because it
 * sets the phase that decides how InRange and Next read low_ and high_.
 */
#include "libs/seamjoin/LensSearchSteps.h"

#include <algorithm>
#include <cmath>

namespace seamjoin {
namespace {

constexpr double kMinFocal = 28;
constexpr double kMaxFocal = 60;
constexpr double kLowestDistortion = -100;
constexpr double kFineHalfRange = 0.5;
constexpr double kFineMinStep = 0.25;
// Sums of thirds and tenths land a hair beside the bound they should meet.
constexpr double kSlack = 1e-9;

}  // namespace

std::vector<int> LensPairOrder(int photoCount) {
  std::vector<int> order;
  const int last = photoCount - 2;
  const int mid = (photoCount - 1) / 2;
  for (int k = 0;; ++k) {
    // For 4 photos mid is 1 and last is 2: the order is 1, 2, 0, and candidate 3 ends the loop.
    // Fewer than two photos give an empty list.
    const int candidate = k == 0 ? mid : (k % 2 ? mid + (k + 1) / 2 : mid - k / 2);
    if (candidate < 0 || candidate > last) break;
    order.push_back(candidate);
  }
  return order;
}

FocalRange LensFocalRange(const LensSettings& lens, double freeStart) {
  // A horizon off the middle makes short focal lengths fit deceptively well.
  const double lowest = lens.sphericalVertical ? kMinFocal : kMinFocal + 30 * std::abs(0.5 - lens.horizon);
  // The clamp needs lowest <= 60; a horizon within 0 ... 1 raises it to 43 at most.
  FocalRange range{lowest, kMaxFocal, std::clamp(freeStart, lowest, kMaxFocal)};
  if (lens.mode == 1 || lens.mode == 2) {
    const double f = std::clamp(lens.focalLength, lowest, kMaxFocal);
    range = {f, f, f};
    if (lens.mode == 1) {
      // With f = 40 and 30 percent the range is 28 ... 52.
      range.lower = std::max(lowest, std::trunc(f - f * lens.rangePercent / 100));
      range.upper = std::min(kMaxFocal, std::trunc(f + f * lens.rangePercent / 100));
    }
  }
  return range;
}

void LensSearchSteps::BeginCoarse(int phase, double start, double distortion) {
  phase_ = phase;
  low_ = lower_;
  high_ = upper_;
  focal_ = start;
  distortion_ = distortion;
}

bool LensSearchSteps::BeginFine(double best, double distortion) {
  phase_ = 2;
  low_ = std::max(lower_, best - kFineHalfRange);
  high_ = std::min(upper_, best + kFineHalfRange);
  focal_ = low_;
  distortion_ = distortion;
  // A negative best means no range to refine.
  return best >= 0 && high_ > low_;
}

void LensSearchSteps::CentreOn(double best) {
  low_ = std::clamp(best - best * 0.02, lower_, upper_);
  high_ = std::clamp(best + best * 0.01, lower_, upper_);
  focal_ = high_;
}

void LensSearchSteps::BeginDistortion(double best) {
  phase_ = 3;
  distortion_ = 0;
  CentreOn(best);
}

bool LensSearchSteps::InRange() const {
  switch (phase_) {
    case 0:
      return focal_ >= low_ - kSlack;
    case 3:
      return distortion_ > kLowestDistortion;
    default:
      return focal_ <= high_ + kSlack;
  }
}

bool LensSearchSteps::Next(double best) {
  switch (phase_) {
    case 0:
      focal_ -= 1;
      return false;
    case 1:
      focal_ += 1;
      return false;
    case 2:
      // After BeginFine the range is at most 1 mm, so 0.25 wins: 39.5, 39.75 ... 40.5 for best 40.
      focal_ += std::max((high_ - low_) / 10, kFineMinStep);
      return false;
    default: {
      const double range = high_ - low_;
      focal_ -= range / 3;
      // For best 50 the range is 49 ... 50.5, tried at 50.5, 50, 49.5 and 49. A range of zero
      // width gets one trial per distortion.
      if (range > 0 && focal_ >= low_ - kSlack) return false;
      // Steps of 1 down to -10, then a tenth more each time: -11, -12.1.
      distortion_ -= std::max(std::abs(distortion_) / 10, 1.0);
      CentreOn(best);
      return true;
    }
  }
}

std::vector<std::pair<int, int>> ShadingGrid(int centreMix, int centreStrength, int stepMix, int stepStrength) {
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i < 6; ++i) {
    // Runs from three steps below the centre to two above.
    const int mix = centreMix - 3 * stepMix + i * stepMix;
    for (int k = 0; k < 6; ++k) {
      const int strength = centreStrength - 3 * stepStrength + k * stepStrength;
      if (mix >= 0 && mix <= 100 && strength >= 0 && strength <= 100) points.emplace_back(mix, strength);
    }
  }
  return points;
}

}  // namespace seamjoin
