/*
 * Blends two overlapping rectangles by frequency band. Run picks the level count, Blend builds one
 * pyramid per photo and merges their masks, and BlendPyramids splits the levels into bands, mixes
 * right into left and adds the bands up again. Level 0 works directly on the image's pixels, so
 * the photos change while the bands are being formed. Both rectangles must lie inside their images
 * and have the same width and height, because levels are paired pixel by pixel. Column weights
 * start on the coarsest level and are widened down to level 0, where they become the left image's
 * markers.
 */
#include "libs/seamjoin/MultibandBlending.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/PanoServices.h"

namespace seamjoin {
namespace {

using Level = MultibandBlending::Level;
using Rgb = std::array<float, 3>;

// Eight bytes a pixel means 16-bit channels. Coarser levels have no image and give false; that
// only changes which non-zero value marks an empty pixel, and Valid tests for zero alone.
bool MultibandBlendingWide(const Level& level) { return level.image ? level.image->bytesPerPixel() == 8 : false; }

// Level 0 reads and writes the image itself; coarser levels their floats.
float Get(const Level& level, int x, int y, int c) {
  if (!level.pixels.empty()) return level.pixels[(static_cast<size_t>(y) * level.width + x) * 3 + c];
  const uint8_t* row = level.image->GetRow(level.rect.y0 + y);
  const int px = level.rect.x0 + x;
  if (level.image->bytesPerPixel() == 8) return reinterpret_cast<const uint16_t*>(row + px * 8)[c];
  return row[px * 4 + c];
}

// Clamps because a band value plus its bias can leave the channel's range, and the cast would
// otherwise wrap round.
void SetImage(Level& level, int x, int y, int c, long value) {
  uint8_t* row = level.image->GetRow(level.rect.y0 + y);
  const int px = level.rect.x0 + x;
  if (level.image->bytesPerPixel() == 8)
    reinterpret_cast<uint16_t*>(row + px * 8)[c] = static_cast<uint16_t>(std::clamp(value, 0L, 65535L));
  else
    row[px * 4 + c] = static_cast<uint8_t>(std::clamp(value, 0L, 255L));
}

bool Valid(const Level& level, int x, int y) { return level.mask[static_cast<size_t>(y) * level.width + x] == 0; }

// Doubles a level's resolution at one point. Even coordinates take the coarse sample as it is, odd
// ones average the two neighbours, and a point odd in both averages four: x = 5 uses columns 2 and
// 3. Empty samples are left out of the mean, and if none is valid the result is zero. At the right
// and bottom edges the neighbour is clamped to the last sample.
Rgb Expand(const Level& coarse, int x, int y) {
  const int w = coarse.width, h = coarse.height;
  const int x0 = std::min(x / 2, w - 1), x1 = std::min(x / 2 + 1, w - 1);
  const int y0 = std::min(y / 2, h - 1), y1 = std::min(y / 2 + 1, h - 1);
  std::array<std::array<int, 2>, 4> samples{};
  int n = 0;
  samples[n++] = {x0, y0};
  if (x & 1) samples[n++] = {x1, y0};
  if (y & 1) samples[n++] = {x0, y1};
  if ((x & 1) && (y & 1)) samples[n++] = {x1, y1};
  Rgb sum{};
  int valid = 0;
  for (int i = 0; i < n; ++i) {
    if (!Valid(coarse, samples[i][0], samples[i][1])) continue;
    ++valid;
    for (int c = 0; c < 3; ++c) sum[c] += Get(coarse, samples[i][0], samples[i][1], c);
  }
  if (valid > 0)
    for (float& v : sum) v /= static_cast<float>(valid);
  return sum;
}

// Averages blocks of 2 x 2 pixels, counting only the valid ones, so empty areas do not bleed into
// the colours. A coarse pixel is empty only if its whole block is. Sizes round up: width 7 becomes
// 4, and the last block reads column 6 twice, which leaves its mean unchanged.
Level Reduce(const Level& fine) {
  Level next;
  next.width = (fine.width + 1) / 2;
  next.height = (fine.height + 1) / 2;
  const size_t count = static_cast<size_t>(next.width) * next.height;
  next.pixels.assign(count * 3, 0.0f);
  next.mask.assign(count, 0);
  next.weights.assign(static_cast<size_t>(next.width), 0.0f);
  const uint16_t empty = MultibandBlendingWide(fine) ? 65535 : 255;
  for (int i = 0; i < next.height; ++i) {
    for (int l = 0; l < next.width; ++l) {
      const int xs[2] = {2 * l, std::min(2 * l + 1, fine.width - 1)};
      const int ys[2] = {2 * i, std::min(2 * i + 1, fine.height - 1)};
      Rgb sum{};
      int valid = 0;
      for (int yi : ys)
        for (int xi : xs)
          if (Valid(fine, xi, yi)) {
            ++valid;
            for (int c = 0; c < 3; ++c) sum[c] += Get(fine, xi, yi, c);
          }
      const size_t at = static_cast<size_t>(i) * next.width + l;
      if (valid == 0) {
        next.mask[at] = empty;
        continue;
      }
      for (int c = 0; c < 3; ++c) next.pixels[at * 3 + c] = sum[c] / static_cast<float>(valid);
    }
  }
  return next;
}

// Mixes row b into row a. On the coarsest level the S-curve spans the full width, from a alone in
// the first column to b alone in the last; on finer levels only a short ramp at the middle mixes.
void BlendRow(float* a, const float* b, const uint16_t* maskA, const uint16_t* maskB, int w, bool top, int ramp) {
  auto both = [&](int i) { return maskA[i] == 0 && maskB[i] == 0; };
  if (top) {
    const double step = w <= 1 ? 2.0 : 2.0 / (w - 1);
    double t = 0;
    for (int i = 0; i < w; ++i, t += step) {
      // Skipped columns still advance t, because the weight belongs to the column and not to the
      // number of valid pixels.
      if (!both(i)) continue;
      const double c = SeamCurve(t);
      for (int k = 0; k < 3; ++k) a[i * 3 + k] = static_cast<float>(c * b[i * 3 + k] + (1 - c) * a[i * 3 + k]);
    }
    return;
  }
  // With w = 20 and ramp = 5 the ramp starts at column 8, where b has weight 1/6, and each further
  // column adds 1/6.
  const int i0 = w / 2 - ramp / 2;
  for (int i = i0; i < i0 + ramp; ++i) {
    if (i < 0 || i >= w || !both(i)) continue;
    const double c = static_cast<double>(i - i0 + 1) / (ramp + 1);
    for (int k = 0; k < 3; ++k) a[i * 3 + k] = static_cast<float>(c * b[i * 3 + k] + (1 - c) * a[i * 3 + k]);
  }
  // Right of the middle b replaces a; left of the ramp a stays as it is.
  for (int i = w / 2 + 2; i < w; ++i)
    if (maskB[i] == 0)
      for (int k = 0; k < 3; ++k) a[i * 3 + k] = b[i * 3 + k];
}

// Level 0 lives in the image's unsigned channels, so its band values carry
// a bias there; `offset` is what the image's value gains besides sign * e.
void AddExpanded(Level& level, const Level& coarse, int sign, double offset, bool inImage) {
  for (int y = 0; y < level.height; ++y)
    for (int x = 0; x < level.width; ++x) {
      // Empty pixels keep their old content. A valid pixel has a valid parent on the coarser
      // level, also after the masks are merged, so Expand finds at least one sample.
      if (!Valid(level, x, y)) continue;
      const Rgb e = Expand(coarse, x, y);
      for (int c = 0; c < 3; ++c) {
        if (inImage)
          SetImage(level, x, y, c, static_cast<long>(Get(level, x, y, c) + sign * e[c] + offset));
        else
          level.pixels[(static_cast<size_t>(y) * level.width + x) * 3 + c] += static_cast<float>(sign) * e[c];
      }
    }
}

void Report(int position) { Services().ReportProgress(position, 100); }

}  // namespace

// Two parabolas that meet at t = 1 with value 0.5 and equal slope: 0.5 gives 0.125 and 1.5 gives
// 0.875. The weights at t and 2 - t add up to 1.
double SeamCurve(double t) { return t <= 1 ? t * t / 2 : 1 - (2 - t) * (2 - t) / 2; }

MultibandBlending::MultibandBlending(PanoImage& left, PanoImage& right, BlendRect leftRect, BlendRect rightRect)
    : left_(left), right_(right), left_rect_(leftRect), right_rect_(rightRect) {}

// Counts levels from the left rectangle alone. Halving needs both sides to be at least 20, so it
// never produces a side below 10: 100 x 60 goes to 50 x 30 and 25 x 15, which makes 3 levels. An
// empty rectangle gives 0, and Run then does nothing.
int MultibandBlending::LevelCount() const {
  int w = left_rect_.width(), h = left_rect_.height();
  if (w <= 0 || h <= 0) return 0;
  int n = 1;
  for (int halvings = 0; w >= 2 * kMinLevelSize && h >= 2 * kMinLevelSize && halvings < kMaxHalvings; ++halvings) {
    ++n;
    w = (w + 1) / 2;
    h = (h + 1) / 2;
  }
  return n;
}

void MultibandBlending::Run(int progressFrom, int progressTo) {
  const int n = LevelCount();
  if (n == 0) return;
  Blend(n, progressFrom, progressTo);
}

void MultibandBlending::BuildPyramid(std::vector<Level>& pyramid, PanoImage& image, BlendRect rect, int levels) {
  pyramid.clear();
  if (rect.width() < 1 || rect.height() < 1) return;
  Level base;
  base.image = &image;
  base.rect = rect;
  base.width = rect.width();
  base.height = rect.height();
  base.mask.resize(static_cast<size_t>(base.width) * base.height);
  base.weights.assign(static_cast<size_t>(base.width), 0.0f);
  const bool wide = image.bytesPerPixel() == 8;
  for (int y = 0; y < base.height; ++y) {
    const uint8_t* row = image.GetRow(rect.y0 + y);
    for (int x = 0; x < base.width; ++x) {
      const int px = rect.x0 + x;
      // Only a full marker means empty; any lower value, such as a weight left by an earlier
      // blend, counts as data.
      const bool empty = wide ? reinterpret_cast<const uint16_t*>(row + px * 8)[3] == 65535 : row[px * 4 + 3] == 255;
      base.mask[static_cast<size_t>(y) * base.width + x] = empty ? (wide ? 65535 : 255) : 0;
    }
  }
  pyramid.push_back(std::move(base));
  for (int k = 1; k < levels; ++k) {
    Level next = Reduce(pyramid.back());
    pyramid.push_back(std::move(next));
  }
}

void MultibandBlending::Blend(int levels, int from, int to) {
  left_pyramid_.clear();
  right_pyramid_.clear();
  BuildPyramid(left_pyramid_, left_, left_rect_, levels);
  // Progress is scaled into the caller's span: from 50 to 60 this reports 52.
  Report(from + (to - from) * 20 / 100);
  BuildPyramid(right_pyramid_, right_, right_rect_, levels);
  Report(from + (to - from) * 40 / 100);
  // Both pyramids get the same number of levels unless a rectangle is empty, so this leaves before
  // any pixel has changed.
  if (left_pyramid_.empty() || right_pyramid_.size() != left_pyramid_.size()) return;
  for (size_t k = 0; k < left_pyramid_.size(); ++k) {
    Level& a = left_pyramid_[k];
    Level& b = right_pyramid_[k];
    if (a.mask.size() != b.mask.size()) continue;
    // A pixel missing in one photo is treated as missing in both, so that the bands are mixed only
    // where each side has a value.
    for (size_t i = 0; i < a.mask.size(); ++i)
      if (a.mask[i] != 0 || b.mask[i] != 0) a.mask[i] = b.mask[i] = a.mask[i] | b.mask[i];
  }
  BlendPyramids(from, to);

  const Level& base = left_pyramid_[0];
  const bool wide = left_.bytesPerPixel() == 8;
  for (int m = 0; m < right_rect_.height() && m < base.height; ++m) {
    uint8_t* leftRow = left_.GetRow(left_rect_.y0 + m);
    uint8_t* rightRow = right_.GetRow(right_rect_.y0 + m);
    for (int j = 0; j < right_rect_.width() && j < base.width; ++j) {
      if (!Valid(base, j, m)) continue;
      const long weight = static_cast<long>(std::floor(base.weights[static_cast<size_t>(j)] + 0.5));
      const int lx = left_rect_.x0 + j, rx = right_rect_.x0 + j;
      if (wide) {
        auto* l = reinterpret_cast<uint16_t*>(leftRow + lx * 8);
        auto* r = reinterpret_cast<uint16_t*>(rightRow + rx * 8);
        const long w = std::clamp(weight, 0L, 65535L);
        // A high byte of 255 would read as empty once the marker is reduced to 8 bits, so weights
        // from 65280 (0xFF00) up are stored as 65024 (0xFE00).
        l[3] = static_cast<uint16_t>(w >= 65280 ? 65024 : w);
        for (int c = 0; c < 3; ++c) r[c] = l[c];
      } else {
        uint8_t* l = leftRow + lx * 4;
        uint8_t* r = rightRow + rx * 4;
        const long w = std::clamp(weight, 0L, 255L);
        // 255 marks an empty pixel, so the full weight is stored as 254.
        l[3] = static_cast<uint8_t>(w == 255 ? 254 : w);
        for (int c = 0; c < 3; ++c) r[c] = l[c];
      }
    }
  }
}

void MultibandBlending::BlendPyramids(int from, int to) {
  const int n = static_cast<int>(left_pyramid_.size());
  if (n == 0 || right_pyramid_.size() != left_pyramid_.size()) return;
  const bool wide = left_.bytesPerPixel() == 8;
  // Level 0 differences can be negative but are stored in unsigned channels, so zero is moved to
  // mid-range. With a single level no bands are formed and the bias goes unused.
  const double bias = wide ? 32640.0 : 127.5;

  // Laplacian bands: each level keeps what the next coarser one lacks.
  for (int k = 0; k + 1 < n; ++k)
    for (auto* pyramid : {&left_pyramid_, &right_pyramid_})
      AddExpanded((*pyramid)[static_cast<size_t>(k)], (*pyramid)[static_cast<size_t>(k + 1)], -1, bias, k == 0);
  Report(from + (to - from) * 60 / 100);

  for (int k = n - 1; k >= 0; --k) {
    Level& a = left_pyramid_[static_cast<size_t>(k)];
    Level& b = right_pyramid_[static_cast<size_t>(k)];
    if (a.width != b.width || a.height != b.height) return;
    const bool top = k == n - 1;
    std::vector<float> rowA, rowB;
    // Level 0 has no float array, so its rows are copied out, mixed and written back; coarser
    // levels are mixed in place.
    if (k == 0) {
      rowA.resize(static_cast<size_t>(a.width) * 3);
      rowB.resize(static_cast<size_t>(a.width) * 3);
    }
    for (int y = 0; y < a.height; ++y) {
      float* pa;
      const float* pb;
      if (k == 0) {
        for (int x = 0; x < a.width; ++x)
          for (int c = 0; c < 3; ++c) {
            rowA[static_cast<size_t>(x) * 3 + c] = Get(a, x, y, c);
            rowB[static_cast<size_t>(x) * 3 + c] = Get(b, x, y, c);
          }
        pa = rowA.data();
        pb = rowB.data();
      } else {
        pa = a.pixels.data() + static_cast<size_t>(y) * a.width * 3;
        pb = b.pixels.data() + static_cast<size_t>(y) * b.width * 3;
      }
      const size_t maskAt = static_cast<size_t>(y) * a.width;
      BlendRow(pa, pb, a.mask.data() + maskAt, b.mask.data() + maskAt, a.width, top, kRampWidth);
      if (k == 0)
        for (int x = 0; x < a.width; ++x)
          for (int c = 0; c < 3; ++c)
            SetImage(a, x, y, c, static_cast<long>(std::floor(pa[static_cast<size_t>(x) * 3 + c] + 0.5)));
    }
    // Records the same curve that BlendRow used on this level, one weight per column. The 16-bit
    // scale of 65280 puts the 8-bit weight into the high byte.
    if (top) {
      const double step = a.width == 1 ? 2.0 : 2.0 / (a.width - 1);
      const double scale = wide ? 255.0 * 256.0 : 255.0;
      double t = 0;
      for (int x = 0; x < a.width; ++x, t += step)
        a.weights[static_cast<size_t>(x)] = static_cast<float>(SeamCurve(t) * scale);
    }
  }
  Report(from + (to - from) * 80 / 100);

  // Runs from coarse to fine so that each level adds a neighbour that is already rebuilt. The
  // split above ran the other way, so that it subtracted means that were not yet turned into
  // bands.
  for (int k = n - 2; k >= 0; --k) {
    Level& level = left_pyramid_[static_cast<size_t>(k)];
    const Level& coarse = left_pyramid_[static_cast<size_t>(k + 1)];
    // Takes the bias out again and rounds. A value of 100 over a coarse 120 was stored as 100 -
    // 120 + 127.5, cut to 107; if the coarse value is still 120, 107 + 120 - 127 gives 100.
    AddExpanded(level, coarse, +1, 0.5 - bias, k == 0);
    for (int x = 0; x < level.width; ++x) {
      const size_t half = static_cast<size_t>(x / 2);
      // Widens the weights the way Expand widens pixels: column 4 copies coarse column 2, column 5
      // averages 2 and 3, and the last column repeats its neighbour.
      if (x % 2 == 0 || half + 1 >= coarse.weights.size())
        level.weights[static_cast<size_t>(x)] = coarse.weights[std::min(half, coarse.weights.size() - 1)];
      else
        level.weights[static_cast<size_t>(x)] = (coarse.weights[half] + coarse.weights[half + 1]) / 2;
    }
  }
  Report(to);
}

}  // namespace seamjoin
