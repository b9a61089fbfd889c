/*
 * Measures how two neighbouring photos are locally shifted against each other inside their
 * overlap, bends both overlaps until they meet, and writes the seam into the pixels' marker
 * channel. SetUp caches the overlap's size, so a changed overlap width or offset needs Reset
 * before a new search. SearchTiles or LoadTiles then fills the tile list, which DeformAndBlend
 * turns into a displacement field for each photo. The warps overwrite the photos' own pixels, and
 * right_.deformed keeps a second pass from bending them again.
 */
#include "libs/seamjoin/OverlapPair.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "libs/seamjoin/MultibandBlending.h"
#include "libs/seamjoin/OverlapMetrics.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/PanoServices.h"
#include "libs/seamjoin/PanoSettings.h"

namespace seamjoin {
namespace {

// Starting score in RefineTile. It lies above kRefineLimit, so a level that compares nothing ends
// the refinement.
constexpr double kNoMatch = 10000000.0;
constexpr double kRefineLimit = 750.0;

uint8_t* MarkerByte(PanoImage& image, int x, int y) { return image.GetRow(y) + x * 4 + 3; }
uint16_t* MarkerWord(PanoImage& image, int x, int y) {
  return reinterpret_cast<uint16_t*>(image.GetRow(y) + x * 8) + 3;
}

void SetMarker(PanoImage& image, int x, int y, int value) {
  if (image.bytesPerPixel() == 8)
    *MarkerWord(image, x, y) = static_cast<uint16_t>(value);
  else
    *MarkerByte(image, x, y) = static_cast<uint8_t>(value);
}

bool EmptyAt(const PanoImage& image, int x, int y) { return IsEmpty8(Pixel8(image, x, y)); }

}  // namespace

OverlapPair::OverlapPair(PanoImage& left, PanoImage& right, bool multiband)
    : left_(left), right_(right), multiband_(multiband) {
  SetUp();
}

int OverlapPair::LeftX() const { return left_.width() - right_.overlapWidth; }
// A positive offset means the right photo sits lower: 40 skips the left photo's first 40 rows, and
// -40 skips the right one's.
int OverlapPair::LeftY() const { return std::max(right_.verticalOffset, 0); }
int OverlapPair::RightY() const { return std::max(-right_.verticalOffset, 0); }

// Heights are worked out in the left photo's rows: two photos 3000 high with offset 40 share rows
// 40 to 3000, which are rows 0 to 2960 of the right one. The blend zone returns to the whole
// overlap, so SetBlendZone has to follow this call.
void OverlapPair::SetUp() {
  set_up_overlap_ = right_.overlapWidth;
  set_up_offset_ = right_.verticalOffset;
  const int v = right_.verticalOffset;
  const int y0 = std::max(v, 0);
  const int y1 = std::min(left_.height(), right_.height() + v);
  height_ = std::max(y1 - y0, 0);
  width_ = std::max(right_.overlapWidth, 0);
  z0_ = 0;
  z1_ = width_;
  left_.ComputeRegionHistograms(left_.width() - width_, y0, left_.width(), y1, left_stats_);
  right_.ComputeRegionHistograms(0, y0 - v, width_, y1 - v, right_stats_);
  coverage_.clear();
}

void OverlapPair::Reset() {
  tiles_.clear();
  coverage_.clear();
  SetUp();
}

bool OverlapPair::IsStale() const {
  return set_up_overlap_ != right_.overlapWidth || set_up_offset_ != right_.verticalOffset;
}

// Follows one branch of the halving and doubles the count per level. With a minimum half size of
// 100 and enough depth, 600 x 2400 shrinks to 150 x 150 in six steps, giving 64. Halves round up
// here but down in SearchTile, so this is a progress total, not an exact count.
int OverlapPair::CountLeafTiles() const {
  const int minHalf = Settings().TileMinHalfSize;
  int n = 1, w = width_, h = height_;
  for (int depth = 0; depth < Settings().TileMaxDepth; ++depth) {
    if ((w + 1) / 2 < minHalf && (h + 1) / 2 < minHalf) break;
    n *= 2;
    if (w < h)
      h = (h + 1) / 2;
    else
      w = (w + 1) / 2;
  }
  return n;
}

bool OverlapPair::SearchTiles() {
  tiles_.clear();
  leaves_expected_ = CountLeafTiles();
  leaves_done_ = 0;
  try {
    SearchTile(0, 0, width_, height_, 0, 0, 16, 0);
  } catch (const std::bad_alloc&) {
    // The tiles found so far still bend the overlap usefully.
  }
  right_.deformed = false;
  return true;
}

bool OverlapPair::LoadTiles(const std::vector<OverlapTile>* tiles) {
  if (!tiles) return false;
  tiles_ = *tiles;
  leaves_expected_ = static_cast<int>(tiles_.size());
  leaves_done_ = 0;
  right_.deformed = false;
  return true;
}

// Halves the longer side, measures each half's shift on reduced copies starting from the parent's
// dx and dy, and recurses until both half sides are too small or the depth is reached.
void OverlapPair::SearchTile(int x0, int y0, int x1, int y1, int dx, int dy, int scale, int depth) {
  const PanoSettings& s = Settings();
  const int w = x1 - x0, h = y1 - y0;
  if ((w / 2 < s.TileMinHalfSize && h / 2 < s.TileMinHalfSize) || depth == s.TileMaxDepth) {
    OverlapTile tile{x0, y0, x1, y1, dx, dy};
    RefineTile(tile, scale);
    tiles_.push_back(tile);
    return;
  }
  const bool vertical = w < h;
  int rects[2][4];
  if (vertical) {
    const int mid = y0 + h / 2;
    rects[0][0] = x0, rects[0][1] = y0, rects[0][2] = x1, rects[0][3] = mid;
    rects[1][0] = x0, rects[1][1] = mid, rects[1][2] = x1, rects[1][3] = y1;
  } else {
    const int mid = x0 + w / 2;
    rects[0][0] = x0, rects[0][1] = y0, rects[0][2] = mid, rects[0][3] = y1;
    rects[1][0] = mid, rects[1][1] = y0, rects[1][2] = x1, rects[1][3] = y1;
  }
  // Picks the largest power-of-two reduction that keeps the half's shorter side at the minimum or
  // above: 600 with a minimum of 50 goes 300, 150, 75, so f is 8.
  int m = std::min(rects[0][2] - rects[0][0], rects[0][3] - rects[0][1]);
  int f = 1;
  while (m / 2 >= s.TileMinHalfSize) f *= 2, m /= 2;
  // Each photo moves half the brightness difference: means of 130 and 110 give b = 10, and both
  // copies land near 120.
  const int b = static_cast<int>((left_stats_.channels[3].mean - right_stats_.channels[3].mean) * 0.5);

  for (const auto& half : rects) {
    const int hw = half[2] - half[0], hh = half[3] - half[1];
    const int kx = std::max(hw * s.TileSearchMarginPercent / 100, 1);
    const int ky = std::max(hh * s.TileSearchMarginPercent / 100, 1);
    const int cx = half[0] + hw / 2;
    // The left window takes the part of the shift that grows with the column, the right window the
    // rest, as in BuildDisplacement. With dx 8 and cx at three quarters of the width, left moves 6
    // and right -2.
    const int lsx = width_ ? dx * cx / width_ : 0, lsy = width_ ? dy * cx / width_ : 0;
    const int lx = LeftX(), ly = LeftY(), ry = RightY();
    auto a = left_.ExtractScaled(half[0] + lsx - kx + lx, half[1] + lsy - ky + ly, half[2] + lsx + kx + lx,
                                 half[3] + lsy + ky + ly, f, -b);
    auto bImage = right_.ExtractScaled(half[0] + lsx - dx - kx, half[1] + lsy - dy - ky + ry,
                                       half[2] + lsx - dx + kx, half[3] + lsy - dy + ky + ry, f, b);
    a->StructureFilter();
    bImage->StructureFilter();
    a->ComputeHistograms();
    bImage->ComputeHistograms();
    const int sx = std::max(kx / f, 1), sy = std::max(ky / f, 1);
    const int rx = vertical ? std::max(sx / 3, 1) : sx;
    const int ry2 = vertical ? sy : std::max(sy / 3, 1);
    double c = StructureContrast(*a, *bImage);
    bool useGamma = false;
    if (c < s.TileMinContrast && a->IsDark() && bImage->IsDark()) {
      useGamma = true;
      c *= 2;
    }
    int bx = 0, by = 0;
    if (c > s.TileMinContrast) {
      c = std::min(c, 35.0);
      double best = 0;
      bool first = true;
      // Each candidate is divided between the two copies, so tx = 5 moves them by -2 and 3. The
      // strict comparison keeps the first of equal scores.
      for (int ty = -ry2; ty < ry2; ++ty)
        for (int tx = -rx; tx < rx; ++tx) {
          double score = 0;
          TileMatchScore(&score, *a, *bImage, -(tx / 2), -(ty / 2), tx - tx / 2, ty - ty / 2, sx, sy,
                         static_cast<int>(c), useGamma);
          if (first || score < best) {
            best = score, bx = tx, by = ty;
            first = false;
          }
        }
    }
    // Freed before the recursion, or the copies of each level on the path would pile up in memory.
    a.reset();
    bImage.reset();
    // Shifts were found in reduced pixels, hence the factor: with f 8, dx 3 and bx 2 the half
    // inherits -13.
    SearchTile(half[0], half[1], half[2], half[3], dx - f * bx, dy - f * by, f, depth + 1);
  }
}

// Corrects a leaf's shift by at most one reduced pixel per axis and level while the scale halves.
// From 8 it visits 4, 2 and 1, so it can move up to 7 pixels.
void OverlapPair::RefineTile(OverlapTile& tile, int a) {
  const int g = static_cast<int>((left_stats_.channels[3].mean - right_stats_.channels[3].mean) * 0.5);
  while (a > 1) {
    a /= 2;
    const int cx = tile.x0 + (tile.x1 - tile.x0) / 2;
    const int sx = width_ ? cx * tile.dx / width_ : 0, sy = width_ ? cx * tile.dy / width_ : 0;
    const int x0 = tile.x0 + sx - a, x1 = tile.x1 + sx + a, y0 = tile.y0 + sy - a, y1 = tile.y1 + sy + a;
    auto l = left_.ExtractScaled(x0 + LeftX(), y0 + LeftY(), x1 + LeftX(), y1 + LeftY(), a, -g);
    auto r = right_.ExtractScaled(x0 - tile.dx, y0 - tile.dy + RightY(), x1 - tile.dx, y1 - tile.dy + RightY(), a, g);
    l->StructureFilter();
    r->StructureFilter();
    l->ComputeHistograms();
    r->ComputeHistograms();
    double best = kNoMatch;
    int bx = 0, by = 0;
    if (StructureContrast(*l, *r) > Settings().TileMinContrast) {
      for (int ty = -1; ty <= 1; ++ty)
        for (int tx = -1; tx <= 1; ++tx) {
          const double e = OverlapDifferencePlain(*l, *r, tx, ty);
          if (e < best) best = e, bx = tx, by = ty;
        }
    }
    // Too little contrast leaves best at kNoMatch, which also stops here and keeps the shift
    // reached so far.
    if (best >= kRefineLimit) break;
    tile.dx += a * bx;
    tile.dy += a * by;
  }
  const int done = leaves_done_++;
  Services().ReportProgress(done, leaves_expected_);
}

// Adds the tiles' shifts to the field, an x and y pair per overlap pixel, row by row; the caller
// must zero it first. A tile fades linearly to nothing one tile size from its centre, so equal
// neighbours blend: a quarter of the way to the next centre the weights are 0.75 and 0.25.
void OverlapPair::BuildDisplacement(std::vector<float>& field, bool forLeft, bool report) const {
  const int n = static_cast<int>(tiles_.size());
  const int base = forLeft ? 0 : 2 * n;
  const int W = width_, H = height_;
  for (int i = 0; i < n; ++i) {
    if (report && i % 5 == 0) Services().ReportProgress(base + i, 5 * n);
    const OverlapTile& t = tiles_[static_cast<size_t>(i)];
    if (t.x0 == t.x1 || t.y0 == t.y1) continue;
    const int tw = t.x1 - t.x0, th = t.y1 - t.y0;
    const double dx = forLeft ? t.dx : -t.dx, dy = forLeft ? t.dy : -t.dy;
    for (int j = -th; j < th; ++j) {
      const int Y = t.y0 + th / 2 + j;
      if (Y < 0 || Y >= H) continue;
      // Beyond the centre of a border tile no neighbour adds weight, so it stays 1 up to the
      // overlap's edge.
      const double u = ((t.y0 == 0 && j <= 0) || (t.y1 == H && j > 0)) ? 1.0 : double(th - std::abs(j)) / th;
      for (int k = -tw; k < tw; ++k) {
        const int X = t.x0 + tw / 2 + k;
        if (X < 0 || X >= W) continue;
        const double tt = ((t.x0 == 0 && k <= 0) || (t.x1 == W && k > 0)) ? 1.0 : double(tw - std::abs(k)) / tw;
        // Left does not bend at column 0, where it joins its unbent part, and bends most at the
        // other end; right does the reverse. At a quarter of the width left moves 0.25 dx and
        // right -0.75 dx, together the full shift.
        const double share = forLeft ? double(X) / W : 1.0 - double(X) / W;
        const double m = u * tt * share;
        float* at = &field[(static_cast<size_t>(Y) * W + X) * 2];
        at[0] += static_cast<float>(dx * m);
        at[1] += static_cast<float>(dy * m);
      }
    }
  }
}

void OverlapPair::WarpOverlap(PanoImage& image, PanoImage& work, const std::vector<float>& field,
                              bool forLeft) const {
  const int ox = forLeft ? LeftX() : 0, oy = forLeft ? LeftY() : RightY();
  const int W = width_, H = height_;
  const int bpp = image.bytesPerPixel();
  for (int i = 0; i < H; ++i) {
    if (i % 20 == 0) Services().ReportProgress((forLeft ? H : 3 * H) + i, 5 * H);
    uint8_t* out = work.GetRow(i);
    for (int j = 0; j < W; ++j) {
      const float* d = &field[(static_cast<size_t>(i) * W + j) * 2];
      const double x = j + ox + d[0], y = i + oy + d[1];
      if (bpp == 4) {
        const uint32_t p = image.SampleAt(x, y);
        std::memcpy(out + j * 4, &p, 4);
      } else {
        const uint64_t p = image.SampleAt16(x, y);
        std::memcpy(out + j * 8, &p, 8);
      }
    }
  }
  // Copied back after the sampling is complete, as writing in place would feed already bent pixels
  // into later samples.
  for (int i = 0; i < H; ++i)
    std::memcpy(image.GetRow(i + oy) + static_cast<size_t>(ox) * bpp, work.GetRow(i), static_cast<size_t>(W) * bpp);
}

// BlendSeam tells the cases apart by these values: 0 for both photos, 240 for left alone, 15 for
// right alone, 255 for neither.
void OverlapPair::BuildCoverageMap(const PanoImage& warpedRight, const PanoImage& warpedLeft) {
  coverage_.assign(static_cast<size_t>(width_) * height_, 0);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const bool l = !EmptyAt(warpedLeft, x, y), r = !EmptyAt(warpedRight, x, y);
      coverage_[static_cast<size_t>(y) * width_ + x] = l && r ? 0 : l ? 240 : r ? 15 : 255;
    }
}

bool OverlapPair::FreeCoverageMap() {
  if (coverage_.empty()) return false;
  coverage_.clear();
  coverage_.shrink_to_fit();
  return true;
}

void OverlapPair::ComputeOverlapHistograms(const PanoImage& a, const PanoImage& b) {
  seamjoin::ComputeOverlapHistograms(a, b, overlap_left_, overlap_right_);
}

void OverlapPair::GetOverlapHistograms(ColourHistograms& first, ColourHistograms& second) const {
  first = overlap_left_;
  second = overlap_right_;
}

bool OverlapPair::DeformAndBlend(bool keepMap) {
  if (right_.deformed) return true;
  if (width_ > 0 && height_ > 0) {
    std::vector<float> field(static_cast<size_t>(width_) * height_ * 2, 0.0f);
    auto workLeft = std::make_unique<PanoImage>(width_, height_, left_.bytesPerPixel());
    auto workRight = std::make_unique<PanoImage>(width_, height_, right_.bytesPerPixel());
    BuildDisplacement(field, true, true);
    WarpOverlap(left_, *workLeft, field, true);
    // BuildDisplacement adds to the field, so the left photo's values must go first.
    std::fill(field.begin(), field.end(), 0.0f);
    BuildDisplacement(field, false, false);
    WarpOverlap(right_, *workRight, field, false);
    ComputeOverlapHistograms(*workLeft, *workRight);
    if (multiband_)
      FreeCoverageMap();
    else
      BuildCoverageMap(*workRight, *workLeft);
  }
  BlendSeam();
  // A kept map allows BlendSeam to run again, for example after SetBlendZone, without another
  // warp.
  if (!keepMap && !multiband_) FreeCoverageMap();
  right_.deformed = true;
  return true;
}

// `full` is the empty marker (255 or 65535), `middle` the flat curve's
// value and `quarter` the S-curve's height at its middle.
int OverlapPair::CurveWeight(int i, int full, int middle, double quarter) const {
  // The result is the left photo's marker: 0 leaves it whole and full marks it empty, so left
  // fades out from z0_ to z1_.
  if (i < z0_) return 0;
  if (i >= z1_) return full;
  const int d = std::max(z1_ - z0_, 1);
  switch (Settings().SeamCurve) {
    case 0: return middle;
    case 1: return (i - z0_) * full / d;
    // Two parabolas meet in the zone's middle: with full at 255, a quarter of the way in gives 31
    // and three quarters gives 223.
    default: {
      const double x = 2.0 * (i - z0_) / d;
      return static_cast<int>(x <= 1 ? x * x * quarter : full - (2 - x) * (2 - x) * quarter);
    }
  }
}

int OverlapPair::SeamWeight(int i) const { return CurveWeight(i, 255, 128, 127.5); }
int OverlapPair::SeamWeight16(int i) const { return CurveWeight(i, 65535, 32768, 32640); }

void OverlapPair::BlendMultiband(int from, int to) {
  const int lx = LeftX(), ly = LeftY(), ry = RightY();
  {
    MultibandBlending blending(left_, right_, BlendRect{lx + z0_, ly, lx + z1_, ly + height_},
                               BlendRect{z0_, ry, z1_, ry + height_});
    blending.Run(from, to);
  }
  const int empty = right_.bytesPerPixel() == 8 ? 65535 : 255;
  for (int j = 0; j < height_; ++j) {
    // The blending was given z0_ to z1_; outside that zone one photo must win, so right is emptied
    // before it and left after it.
    for (int x = 0; x < z0_; ++x) SetMarker(right_, x, j + ry, empty);
    for (int x = lx + z1_; x < left_.width(); ++x) SetMarker(left_, x, j + ly, empty);
  }
}

void OverlapPair::BlendSeam() {
  if (multiband_) {
    BlendMultiband(80, 100);
    return;
  }
  if (coverage_.empty()) return;
  const bool wide = left_.bytesPerPixel() == 8;
  const int full = wide ? 65535 : 255;
  const int lx = LeftX(), ly = LeftY(), ry = RightY();
  for (int i = 0; i < width_; ++i) {
    if (i % 20 == 0) Services().ReportProgress(4 * width_ + i, 5 * width_);
    const int e = wide ? SeamWeight16(i) : SeamWeight(i);
    for (int j = 0; j < height_; ++j) {
      const uint8_t cover = coverage_[static_cast<size_t>(j) * width_ + i];
      // Starting from empty covers the case of neither photo. One photo alone gets marker 0
      // whatever the curve says, and where both have pixels the markers add up to full, such as 63
      // and 192.
      int l = full, r = full;
      if (cover == 240)
        l = 0;
      else if (cover == 15)
        r = 0;
      else if (cover == 0)
        l = e, r = full - e;
      SetMarker(left_, lx + i, ly + j, l);
      SetMarker(right_, i, ry + j, r);
    }
  }
}

}  // namespace seamjoin
