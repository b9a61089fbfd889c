/*
 * Turns separate photos into an aligned row: Run first gives every photo its outline or warps it,
 * then looks at each neighbour pair. FindPairOverlap tries all positions on strongly reduced
 * copies and then corrects the best one by at most one reduced pixel per level, until full size is
 * reached. The results are stored in the right photo of each pair, relative to its left neighbour.
 */
#include "seamjoin/SingleRowAlign.h"

#include <algorithm>
#include <cmath>

#include "seamjoin/OverlapMetrics.h"
#include "seamjoin/PanoImage.h"
#include "seamjoin/PanoServices.h"
#include "seamjoin/PanoSettings.h"
#include "seamjoin/StatusTexts.h"

namespace seamjoin {
namespace {

// Ceiling for a match: a position counts only when its difference is below this, otherwise the
// starting values stay.
constexpr double kUsable = 768;

// Doubles the factor while half the smallest side, halved each round, is still at least minSize. A
// smallest side of 1000 with minSize 100 goes 500, 250, 125, 62 and gives 8. A minSize of zero or
// less gives 1; without that test the loop would never end.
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

void ShowStatus(int id, int first, int second) { Services().ShowStatus(Texts().Format(id, first, second).c_str()); }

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
  // Six channel means are added, so 300 stands for an average of 50 per channel. The means are
  // taken before the structure filter runs on the copies.
  const bool bright = ChannelMeans(*a) + ChannelMeans(*b) > 300;
  a->StructureFilter();
  b->StructureFilter();

  const int w = std::min(a->width(), b->width());
  // Candidate overlaps in reduced pixels: for a width of 200 and limits of 10 and 50 percent, 21
  // to 100 columns.
  const int j0 = w * settings.OverlapMinPercent / 100 + 1;
  const int j1 = std::max(j0, w * settings.OverlapMaxPercent / 100);
  const int d = std::min(a->height(), b->height()) * settings.VerticalSearchPercent / 100;
  // Widens the vertical range by the height difference. Heights of 100 and 90 with d = 9 give -9
  // up to, but not including, 19.
  const int lo = std::min(-d, d + a->height() - b->height());
  const int hi = std::max(-d, d + a->height() - b->height());
  double best = kUsable;
  int position = a->width() - 2, offset = 0;
  for (int dy = lo; dy < hi; ++dy) {
    // The coarse search fills the second quarter of the progress bar: dy = lo reports a quarter,
    // and dy near hi almost a half.
    if (dy % 10 == 0) Services().ReportProgress(dy + hi - 2 * lo, 4 * hi - 4 * lo);
    for (int j = j0; j <= j1; ++j) {
      const double e = OverlapDifference(*a, *b, a->width() - j, dy, false);
      // On a tie the earlier candidate wins, that is the smaller dy, then the narrower overlap.
      if (e < best) {
        best = e;
        position = a->width() - j;
        offset = dy;
      }
    }
  }
  int x = position * g;
  right.verticalOffset = offset * g;
  right.overlapWidth = left.width() - x;

  int step = 0;
  const int steps = 5 * levels + 5 * levels / 4;
  while (g > 1) {
    g /= 2;
    // Both strips hold the overlap plus one reduced pixel on each side, so change = 0 means the
    // position found so far.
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
    // If no candidate beats the ceiling, the position of the coarser level is kept.
    if (bestError < kUsable) {
      // x is a multiple of the previous, larger factor, so the division is exact: with g = 4, x =
      // 808 and a change of -1, 202 becomes 201 and x becomes 804.
      x = (x / g + bestChange) * g;
      right.verticalOffset = bestDy * g;
      right.overlapWidth = left.width() - x;
    }
  }
  right.aligned = true;
  return true;
}

// Keeps the pointer, not a copy: the lens settings must outlive the following Run.
void SingleRowAlign::Configure(LensSettings* lens, bool useWarpMap, bool skipPairSearch) {
  lens_ = lens;
  useWarpMap_ = useWarpMap;
  skipPairSearch_ = skipPairSearch;
}

bool SingleRowAlign::Run(const std::vector<PanoImage*>& photos) {
  if (!lens_ || Services().Cancelled()) return false;
  bool warped = true;
  if (photos.size() == 1 || lens_->noProjection) {
    for (PanoImage* photo : photos) {
      const double w = photo->width() - 1.0, h = photo->height() - 1.0;
      // Corners are pixel positions, hence the minus one: a photo of 640 by 480 gets 639 and 479
      // as its far corner.
      photo->outline = {PanoPoint{0, 0}, PanoPoint{w, 0}, PanoPoint{w, h}, PanoPoint{0, h}};
      photo->savedOutline = photo->outline;
    }
  } else {
    WarpInputs in;
    in.frameWidthMm = static_cast<int>(lens_->frameWidth);
    in.frameHeightMm = static_cast<int>(lens_->frameHeight);
    in.focalLengthMm = lens_->focalLength;
    in.horizon = lens_->useHorizon ? lens_->horizon : 0.5;
    in.distortion = lens_->distortion;
    in.spherical = lens_->sphericalVertical;
    for (size_t i = 0; i < photos.size(); ++i) {
      ShowStatus(StatusTexts::DeformImage, static_cast<int>(i + 1), 0);
      const bool ok = useWarpMap_
                          ? photos[i]->Project(in, lens_->shadingMix, lens_->shadingStrength, true, true)
                          : photos[i]->ProjectRows(in, lens_->shadingMix, lens_->shadingStrength, true, true, nullptr);
      // A failed warp is remembered but does not stop the row; the pairs are still searched and
      // the failure is returned at the end.
      warped = warped && ok;
      if (Services().ResetProgress) Services().ResetProgress();
      if (Services().Cancelled()) return false;
    }
  }
  for (size_t i = 1; i < photos.size(); ++i) {
    ShowStatus(StatusTexts::SearchOverlapAgain, static_cast<int>(i), static_cast<int>(i + 1));
    // Without the search the photos keep the overlap and offset they already hold and only count
    // as aligned.
    if (skipPairSearch_)
      photos[i]->aligned = true;
    else
      FindPairOverlap(*photos[i - 1], *photos[i]);
    if (Services().ResetProgress) Services().ResetProgress();
    if (Services().Cancelled()) return false;
  }
  return warped;
}

}  // namespace seamjoin
