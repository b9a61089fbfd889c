/*
 * Lines up a left-to-right row of photos in stages that build on each other. Run can have
 * ChooseLensPair pick one neighbour pair and EstimateLens fit focal length, distortion and shading
 * to it, then warps the photos with the resulting lens, then searches the overlap of neighbours.
 * Results travel in the photos themselves, as overlapWidth and verticalOffset on the right one of
 * a pair, and in the caller's lens settings. The lens trials share the best-so-far and window
 * members, so EstimateLens resets these before its searches. A cancel or a lack of memory ends the
 * run with 0.
 */
#include "libs/seamjoin/SingleRowAlign.h"

#include <algorithm>
#include <cmath>

#include "libs/seamjoin/LensSearchSteps.h"
#include "libs/seamjoin/OverlapMetrics.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/PanoServices.h"
#include "libs/seamjoin/PanoSettings.h"
#include "libs/seamjoin/StatusTexts.h"

namespace seamjoin {
namespace {

// An overlap error at or above this counts as no match: FindPairOverlap starts its best value here
// and accepts strictly lower errors, so on a tie the earlier candidate stays.
constexpr double kUsable = 768;
constexpr double kStartError = 196608;

// Returns the power of two by which both photos can shrink while their shortest side stays at
// least minSize. A shortest side of 2000 with minSize 200 takes m through 1000, 500, 250 and 125
// and gives 8, which leaves 250 pixels. A minSize of 0 or less gives 1, full size; without that
// test the loop would not end once m reached 0.
int PyramidFactor(const PanoImage& a, const PanoImage& b, int minSize) {
  int m = std::min(std::min(a.width(), a.height()), std::min(b.width(), b.height())) / 2;
  int g = 1;
  while (m >= minSize && minSize > 0) {
    m /= 2;
    g *= 2;
  }
  return g;
}

double ChannelMeans(const PanoImage& image) {
  return image.histograms.channels[0].mean + image.histograms.channels[1].mean + image.histograms.channels[2].mean;
}


}  // namespace

LensSettings LensSettings::FromSettings(const PanoSettings& s) {
  LensSettings lens;
  lens.focalLength = s.FocalLengthMm;
  lens.frameWidth = s.FrameWidthMm;
  lens.frameHeight = s.FrameHeightMm;
  lens.horizon = s.HorizonPosition;
  lens.sphericalVertical = s.SphericalVertical;
  lens.useHorizon = s.UseHorizon;
  lens.frameFormat = s.FrameFormat;
  lens.searchDistortion = s.SearchDistortion;
  lens.distortion = s.LensDistortion;
  lens.searchShading = s.SearchShading;
  return lens;
}

// Needs nothing from an earlier search, since both results on the right photo are cleared first.
// The left photo's pixels and fields are not written here, so a photo can serve as right one of a
// pair and then as left one of the next.
bool FindPairOverlap(PanoImage& left, PanoImage& right) {
  const PanoSettings& settings = Settings();
  right.overlapWidth = 0;
  right.verticalOffset = 0;
  int g = PyramidFactor(left, right, settings.OverlapSearchMinSize);
  const int levels = std::max(1, static_cast<int>(std::log2(g)));

  auto a = left.Downscale(g, true);
  auto b = right.Downscale(g, true);
  a->ComputeHistograms();
  b->ComputeHistograms();
  // The limit applies to the sum of six channel means, so 300 is an average of 50 per channel. The
  // means are taken before StructureFilter runs on the copies.
  const bool bright = ChannelMeans(*a) + ChannelMeans(*b) > 300;
  a->StructureFilter();
  b->StructureFilter();

  const int w = std::min(a->width(), b->width());
  // j is the overlap in columns of the small copies. The max keeps at least one width to try when
  // the percentages leave an empty range on a very narrow copy.
  const int j0 = w * settings.OverlapMinPercent / 100 + 1;
  const int j1 = std::max(j0, w * settings.OverlapMaxPercent / 100);
  const int d = std::min(a->height(), b->height()) * settings.VerticalSearchPercent / 100;
  const int lo = std::min(-d, d + a->height() - b->height());
  const int hi = std::max(-d, d + a->height() - b->height());
  double best = kUsable;
  // Without a usable match the right photo is placed two small-copy columns inside the left one's
  // edge, at the same height, and refinement starts from there.
  int position = a->width() - 2, offset = 0;
  for (int dy = lo; dy < hi; ++dy) {
    // The coarse search fills the second quarter of the bar: at dy = lo the fraction is (hi - lo)
    // / (4 * (hi - lo)), and it nears one half as dy approaches hi.
    if (dy % 10 == 0) Services().ReportProgress(dy + hi - 2 * lo, 4 * hi - 4 * lo);
    for (int j = j0; j <= j1; ++j) {
      const double e = OverlapDifference(*a, *b, a->width() - j, dy, false);
      if (e < best) {
        best = e;
        position = a->width() - j;
        offset = dy;
      }
    }
  }
  // Back to full-size pixels: with g = 8 and position 200, x is 1600, and a left photo 2000 wide
  // gets an overlap of 400.
  int x = position * g;
  right.verticalOffset = offset * g;
  right.overlapWidth = left.width() - x;

  int step = 0;
  const int steps = 5 * levels + 5 * levels / 4;
  // Each pass halves the reduction and looks one pixel of the new scale around the last result,
  // nine candidates in all. With g = 1 the coarse search already ran at full size and the loop is
  // skipped.
  while (g > 1) {
    g /= 2;
    // Both strips reach g pixels, one pixel of the reduced scale, past the overlap on either side,
    // which gives the candidates one step left or right some room.
    auto stripA = left.ExtractScaled(x - g, 0, left.width() + g, left.height(), g, 0);
    auto stripB = right.ExtractScaled(-g, 0, right.overlapWidth + g, right.height(), g, 0);
    double bestError = kUsable;
    int bestChange = 0, bestDy = right.verticalOffset / g;
    for (int dy = right.verticalOffset / g - 1; dy <= right.verticalOffset / g + 1; ++dy) {
      for (int change = -1; change <= 1; ++change) {
        if (change >= stripA->width()) continue;
        const double e = OverlapDifference(*stripA, *stripB, change, dy, bright);
        if (e < bestError) {
          bestError = e;
          bestChange = change;
          bestDy = dy;
        }
      }
    }
    Services().ReportProgress(++step, steps);
    // A level without a usable candidate keeps the coarser result. Otherwise x snaps to the new
    // grid: x = 1600 with g = 4 and a change of 1 becomes (400 + 1) * 4 = 1604, and the overlap
    // shrinks by the same 4 pixels.
    if (bestError < kUsable) {
      x = (x / g + bestChange) * g;
      right.verticalOffset = bestDy * g;
      right.overlapWidth = left.width() - x;
    }
  }
  right.aligned = true;
  return true;
}

void SingleRowAlign::Configure(bool runLensSearch, LensSettings* lens, bool useWarpMap, bool skipPairSearch,
                               const std::vector<std::string>* fileNames) {
  runLensSearch_ = runLensSearch;
  lens_ = lens;
  useWarpMap_ = useWarpMap;
  skipPairSearch_ = skipPairSearch;
  fileNames_ = fileNames;
}

// Uses lens_ unchecked, so the public entry points test it for null first. The stored projection
// values take part in the row-by-row route alone. A failed allocation inside the warp comes back
// as false, like any other failed warp.
bool SingleRowAlign::WarpPhoto(PanoImage& photo, double focal, int16_t distortion, double horizon, double shadingMix,
                               double shadingStrength, bool reportProgress) const {
  WarpInputs in;
  in.frameWidthMm = static_cast<int>(lens_->frameWidth);
  in.frameHeightMm = static_cast<int>(lens_->frameHeight);
  in.focalLengthMm = focal;
  in.horizon = horizon;
  in.distortion = distortion;
  in.spherical = lens_->sphericalVertical;
  try {
    if (useWarpMap_) return photo.Project(in, shadingMix, shadingStrength, true, reportProgress);
    return photo.ProjectRows(in, shadingMix, shadingStrength, true, reportProgress,
                             lens_->hasProjectionValues ? &lens_->projectionValues : nullptr);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void SingleRowAlign::SetWindow(int low, int high, int mid) {
  windowLow_ = low;
  windowHigh_ = high;
  windowMid_ = mid;
}

// Warps fresh copies, so a and b stay as they were for the next trial. The best-so-far members
// change when the error beats bestError_, but the search window moves after any measured trial.
double SingleRowAlign::TryLens(const PanoImage& a, const PanoImage& b, double focal, double distortion) {
  PanoImage warpedA(a), warpedB(b);
  const double horizon = lens_->useHorizon ? trialHorizon_ : 0.5;
  const auto trialDistortion = static_cast<int16_t>(distortion);
  if (!WarpPhoto(warpedA, focal, trialDistortion, horizon, 0, 0, false) ||
      !WarpPhoto(warpedB, focal, trialDistortion, horizon, 0, 0, false))
    return -1;
  if (warpedB.overlapWidth <= 1) return -1;
  int dx = 0, dy = 0;
  const double error = FindBestOverlapShift(warpedA, warpedB, dx, dy, windowLow_, windowHigh_, windowMid_, bright_);
  if (error < 0) return -1;
  // The window follows the shift just found, so the next, similar lens is searched around it: -5
  // to 5 with dx = 2 becomes -3 to 7 around 2. The saved best window is this moved one.
  SetWindow(windowLow_ + dx, windowHigh_ + dx, windowMid_ + dx);
  if (error < bestError_) {
    bestError_ = error;
    bestFocal_ = focal;
    bestDistortion_ = distortion;
    bestWindowLow_ = windowLow_;
    bestWindowHigh_ = windowHigh_;
    bestWindowMid_ = windowMid_;
    bestOffsetX_ = dx;
    bestOffsetY_ = dy;
  }
  return error;
}

// Scores one shading pair with the lens already stored in lens_, so focal length and distortion
// have to be settled before it is called. The overlap position is taken as it stands, without a
// shift search, and the best-so-far members are left alone.
double SingleRowAlign::TryShading(const PanoImage& a, const PanoImage& b, double mix, double strength) const {
  PanoImage warpedA(a), warpedB(b);
  const double horizon = lens_->useHorizon ? lens_->horizon : 0.5;
  if (!WarpPhoto(warpedA, lens_->focalLength, lens_->distortion, horizon, mix, strength, false) ||
      !WarpPhoto(warpedB, lens_->focalLength, lens_->distortion, horizon, mix, strength, false))
    return -1;
  if (warpedB.overlapWidth <= 1) return -1;
  return OverlapDifferencePlain(warpedA, warpedB, warpedA.width() - warpedB.overlapWidth, warpedB.verticalOffset);
}

// Expects FindPairOverlap to have filled the right photo's overlap. A cancel during the focal or
// distortion trials leaves the lens settings untouched; one during the shading trials comes after
// the new focal length and distortion are stored.
bool SingleRowAlign::EstimateLens(const std::vector<PanoImage*>& photos, size_t pair) {
  if (!lens_ || pair + 2 > photos.size()) return false;
  PanoImage& left = *photos[pair];
  PanoImage& right = *photos[pair + 1];
  LensSettings& lens = *lens_;
  const FocalRange range = LensFocalRange(lens, Settings().FocalLengthMm);
  const bool fixedFocal = lens.mode == 2;
  if (fixedFocal && !lens.searchDistortion && !lens.searchShading) return true;
  const double startDistortion = lens.searchDistortion ? 0 : lens.distortion;
  if (right.overlapWidth == 0) return false;

  // A narrow overlap says little about the horizon: the trials pull it
  // towards the middle.
  const int narrower = std::min(left.width(), right.width());
  trialHorizon_ = lens.horizon;
  if (right.overlapWidth * 100 < narrower * 20) {
    const double t = 5.0 * right.overlapWidth / narrower;
    trialHorizon_ = lens.horizon * (1 - t * t) + 0.5 * t * t;
  }

  const int g = PyramidFactor(left, right, Settings().LensSearchMinSize);
  auto a = left.Downscale(g, true);
  auto b = right.Downscale(g, true);
  a->ComputeHistograms();
  b->ComputeHistograms();
  bright_ = ChannelMeans(*a) + ChannelMeans(*b) > 260;
  a->StructureFilter();
  b->StructureFilter();
  // The trials run on the reduced copies, so the pair's full-size placement is divided by the same
  // factor.
  b->overlapWidth = right.overlapWidth / g;
  b->verticalOffset = right.verticalOffset / g;

  bestError_ = kStartError;
  // -1 marks a focal length not yet found. A fixed one counts as found from the start, so the
  // distortion search can run without a focal search before it.
  bestFocal_ = fixedFocal ? range.start : -1;
  bestDistortion_ = startDistortion;
  bestWindowLow_ = bestWindowHigh_ = bestWindowMid_ = bestOffsetX_ = bestOffsetY_ = 0;
  ShowStatusText(StatusTexts::FocalLength, 0);

  // Two progress steps per whole focal length in the range: 28.5 to 40.2 gives 2 * (40 - 29 + 1) =
  // 24. The outer max keeps the total above zero for a range without a whole value.
  const int progressTotal = std::max(1, 2 * (static_cast<int>(range.upper) - static_cast<int>(std::ceil(range.lower)) + 1));
  int progress = 0;
  LensSearchSteps steps(range.lower, range.upper);
  // Runs the current search phase to its end; false means cancelled. When Next returns true, the
  // window collapses to the middle of the best trial so far, dropping the drift of the trials in
  // between.
  const auto runPhase = [&]() {
    while (steps.InRange()) {
      Services().ReportProgress(std::min(progress++, progressTotal), progressTotal);
      TryLens(*a, *b, steps.focal(), steps.distortion());
      if (Services().Cancelled()) return false;
      if (steps.Next(bestFocal_)) SetWindow(bestWindowMid_, bestWindowMid_, bestWindowMid_);
    }
    return true;
  };
  if (!fixedFocal) {
    // Both coarse phases begin with the wide window but share bestError_, so the second replaces
    // the first one's result only by beating it.
    for (int phase : {0, 1}) {
      steps.BeginCoarse(phase, range.start, startDistortion);
      SetWindow(-5, 5, 0);
      if (!runPhase()) return false;
    }
    if (steps.BeginFine(bestFocal_, startDistortion)) {
      SetWindow(bestWindowLow_, bestWindowHigh_, bestWindowMid_);
      if (!runPhase()) return false;
    }
  }
  if (lens.searchDistortion && bestFocal_ >= 0) {
    // The distortion trials compete among themselves; keeping the focal search's error would
    // discard all of them unless one beat it.
    bestError_ = kStartError;
    Services().ShowStatus("");
    steps.BeginDistortion(bestFocal_);
    SetWindow(bestWindowMid_, bestWindowMid_, bestWindowMid_);
    if (!runPhase()) return false;
  }

  // Nothing measurable keeps the lens as it was rather than a focal length
  // of -1.
  if (bestFocal_ >= 0) {
    lens.focalLength = bestFocal_;
    lens.distortion = static_cast<int16_t>(bestDistortion_);
  }
  // The focal length counts as fixed from here on, so a later call with no distortion or shading
  // search asked for returns at once.
  lens.mode = 2;
  lens.lensChanged = false;
  lens.searchDistortion = false;

  if (lens.searchShading) {
    Services().ShowStatus("");
    double bestShadingError = kStartError;
    int centreMix = 50, centreStrength = 25, stepMix = 16, stepStrength = 8;
    bool measured = false;
    int shadingProgress = 0;
    // Three rounds narrow the grid around the best point. The centre moves after a round is
    // complete, and bestShadingError carries over, so a round without improvement keeps the
    // centre.
    for (int round = 0; round < 3; ++round) {
      int nextMix = centreMix, nextStrength = centreStrength;
      for (const auto& [mix, strength] : ShadingGrid(centreMix, centreStrength, stepMix, stepStrength)) {
        Services().ReportProgress(std::min(shadingProgress++, 108), 108);
        const double raw = TryShading(*a, *b, mix / 100.0, strength / 100.0);
        if (Services().Cancelled()) return false;
        if (raw < 0) continue;
        // A strong correction must earn its place.
        const double error = raw * (1 + 0.07 * strength / 100);
        if (error < bestShadingError) {
          bestShadingError = error;
          nextMix = mix;
          nextStrength = strength;
          measured = true;
        }
      }
      centreMix = nextMix;
      centreStrength = nextStrength;
      stepMix = NextShadingStep(stepMix);
      stepStrength = NextShadingStep(stepStrength);
    }
    if (measured) {
      lens.shadingMix = centreMix / 100.0;
      lens.shadingStrength = centreStrength / 100.0;
    }
    lens.searchShading = false;
  }
  return !Services().Cancelled();
}

// Undoes the trial warps of ChooseLensPair by reading the files again, matched by index. A failure
// does not stop the loop, so the remaining photos are still restored.
bool SingleRowAlign::ReloadWarpedForLens(const std::vector<PanoImage*>& photos) const {
  bool ok = true;
  for (size_t i = 0; i < photos.size(); ++i) {
    if (!photos[i]->warpedForLens) continue;
    int leftCrop = 0, rightCrop = 0;
    // A photo that cannot be had back would stitch in blank.
    if (!fileNames_ || i >= fileNames_->size() || !photos[i]->ReloadPixels((*fileNames_)[i], leftCrop, rightCrop))
      ok = false;
    photos[i]->warpedForLens = false;
  }
  return ok;
}

// Warps candidate pairs with a guessed lens to measure their overlaps, then passes the chosen pair
// to EstimateLens. With nothing to estimate, or fewer than two photos, it succeeds without
// touching the photos.
bool SingleRowAlign::ChooseLensPair(const std::vector<PanoImage*>& photos) {
  if (!lens_) return false;
  LensSettings& lens = *lens_;
  const bool fixedFocal = lens.mode == 2 || (lens.mode == 1 && lens.rangePercent == 0);
  if ((fixedFocal && !lens.searchDistortion && !lens.searchShading) || photos.size() < 2) return true;

  const double guessFocal = lens.mode == 0 ? Settings().FocalLengthMm : lens.focalLength;
  const int16_t guessDistortion = lens.searchDistortion ? 0 : lens.distortion;
  const double horizon = lens.useHorizon ? lens.horizon : 0.5;
  const int n = static_cast<int>(photos.size());
  int chosen = -1, tried = 0;
  double widest = -1;
  for (int candidate : LensPairOrder(n)) {
    for (int i : {candidate, candidate + 1}) {
      PanoImage& photo = *photos[static_cast<size_t>(i)];
      // Neighbouring candidates share a photo; warping it a second time would distort pixels that
      // are already warped.
      if (photo.warpedForLens) continue;
      ShowStatusText(StatusTexts::DeformImage, i + 1);
      if (!WarpPhoto(photo, guessFocal, guessDistortion, horizon, 0, 0, true)) return false;
      photo.warpedForLens = true;
    }
    ShowStatusText(StatusTexts::SearchOverlap, candidate + 1, candidate + 2);
    PanoImage& left = *photos[static_cast<size_t>(candidate)];
    PanoImage& right = *photos[static_cast<size_t>(candidate) + 1];
    FindPairOverlap(left, right);
    ++tried;
    const int narrower = std::min(left.width(), right.width());
    // An overlap above 18 % of the narrower photo ends the search: at width 1000, 181 columns pass
    // and 180 do not. The 64-bit product cannot overflow.
    if (static_cast<int64_t>(right.overlapWidth) * 100 > static_cast<int64_t>(narrower) * 18) {
      chosen = candidate;
      break;
    }
    const double share = static_cast<double>(right.overlapWidth) / narrower;
    // Keeps the widest pair as a fallback. Since widest starts at -1, the first pair tried
    // qualifies even with a tiny share.
    if (share > widest) {
      widest = share;
      chosen = candidate;
    }
    // Limits the warping on long rows: nine photos allow four tries, two photos one.
    if (tried > n / 3 || Services().Cancelled()) break;
  }
  if (Services().Cancelled()) return false;
  // The reload has to come before the estimate, which warps its own copies and so needs unwarped
  // pixels.
  if (!ReloadWarpedForLens(photos)) return false;
  // The result is dropped on purpose of the next line: an estimate that finds nothing does not
  // fail the run, a cancel does.
  EstimateLens(photos, static_cast<size_t>(chosen));
  return !Services().Cancelled();
}

int SingleRowAlign::Run(const std::vector<PanoImage*>& photos) {
  if (!lens_) return 0;
  try {
    if (runLensSearch_ && !ChooseLensPair(photos)) return 0;
    if (Services().Cancelled()) return 0;
    bool warped = true;
    if (photos.size() == 1 || lens_->noProjection) {
      for (PanoImage* photo : photos) {
        const double w = photo->width() - 1.0, h = photo->height() - 1.0;
        // Without a warp the outline is the whole picture, clockwise from the top left. Corners
        // are pixel positions, so a 4000 by 3000 photo ends at 3999, 2999.
        photo->outline = {PanoPoint{0, 0}, PanoPoint{w, 0}, PanoPoint{w, h}, PanoPoint{0, h}};
        photo->savedOutline = photo->outline;
      }
    } else {
      const double horizon = lens_->useHorizon ? lens_->horizon : 0.5;
      for (size_t i = 0; i < photos.size(); ++i) {
        ShowStatusText(StatusTexts::DeformImage, static_cast<int>(i + 1));
        // WarpPhoto stands left of the && so that it still runs after an earlier photo has failed;
        // the failure is remembered and turns the final result into 0.
        warped = WarpPhoto(*photos[i], lens_->focalLength, lens_->distortion, horizon, lens_->shadingMix,
                           lens_->shadingStrength, true) &&
                 warped;
        if (Services().ResetProgress) Services().ResetProgress();
        if (Services().Cancelled()) return 0;
      }
    }
    for (size_t i = 1; i < photos.size(); ++i) {
      ShowStatusText(StatusTexts::SearchOverlapAgain, static_cast<int>(i), static_cast<int>(i + 1));
      // Skipping the search keeps the overlapWidth and verticalOffset the photo already has.
      if (skipPairSearch_)
        photos[i]->aligned = true;
      else
        FindPairOverlap(*photos[i - 1], *photos[i]);
      if (Services().ResetProgress) Services().ResetProgress();
      if (Services().Cancelled()) return 0;
    }
    return warped ? 1 : 0;
  } catch (const std::bad_alloc&) {
    // The search copies could not be made; the report went to the host.
    return 0;
  }
}

}  // namespace seamjoin
