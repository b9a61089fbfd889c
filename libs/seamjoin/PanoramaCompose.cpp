// The engine's last stages: tone matching and levels, composition of the
// photos into one result image, the automatic crop and the result file.

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/LookupTables.h"
#include "libs/seamjoin/PanoServices.h"
#include "libs/seamjoin/PanoramaBase.h"
#include "libs/seamjoin/StatusTexts.h"
#include "libs/seamjoin/ToneTables.h"

namespace seamjoin {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// ComputeHistogramStats writes its results into the histogram it is given, so a copy keeps the
// caller's untouched. Only channel 3 is read, the one channel SummedHistograms fills.
double HistogramMean(const ColourHistograms& h) {
  ColourHistograms copy = h;
  ComputeHistogramStats(copy);
  return copy.channels[3].mean;
}

// Moves gamma along a straight line, towards 0.4 as b goes to -100 and towards 3.0 as b goes to
// 100. From gamma 1.0, b = 50 gives (50 + 150) * 0.01 = 2.0 and b = -50 gives (50 + 20) * 0.01 =
// 0.7.
double ShiftGamma(double gamma, double b) {
  if (b < 0) return (gamma * (b + 100) - b * 0.4) * 0.01;
  if (b > 0) return (gamma * (100 - b) + 3 * b) * 0.01;
  return gamma;
}

// Outlines are relative to their photo, so its position is added to get panorama coordinates.
// AutoCrop takes corners 0 and 1 as the top edge, left to right, and 2 and 3 as the bottom edge,
// right to left.
PanoPoint Corner(const PanoImage& photo, int k) {
  return PanoPoint{photo.outline[static_cast<size_t>(k)].x + photo.positionX,
                   photo.outline[static_cast<size_t>(k)].y + photo.positionY};
}

double LineY(PanoPoint through, double slope, double x) { return through.y + slope * (x - through.x); }

}  // namespace

// The order matters: the plain mean must be measured before matching, CommonGamma needs the
// matched own tables, AutoLevels measures through both, and BuildToneTables reads the levels
// AutoLevels stores. Flags and levels are reset first so that a second run does not build on the
// first.
bool PanoramaBase::FinishTones() {
  stage_ = Toned;
  for (auto& photo : photos_) photo->hasOwnTable = false;
  tones_.gamma = 1.0, tones_.black = 0, tones_.white = 255, tones_.commonGamma = 1.0;
  const double plainMean = HistogramMean(SummedHistograms([](const PanoImage&) -> const uint8_t* { return nullptr; }));
  MatchPairTones();
  tones_.commonGamma = CommonGamma(plainMean);
  if (Services().Cancelled()) return false;
  AutoLevels();
  if (Services().Cancelled()) return false;
  BuildToneTables();
  return true;
}

bool PanoramaBase::MatchPairTones() {
  for (size_t i = 0; i < pairs_.size() && i + 1 < photos_.size(); ++i) {
    PanoImage& l = *photos_[i];
    PanoImage& r = *photos_[i + 1];
    ColourHistograms a, b;
    pairs_[i]->GetOverlapHistograms(a, b);
    // The left photo may already have been matched to its own left neighbour, so its histogram
    // goes through that table first and the match carries along the row.
    if (l.hasOwnTable) RemapHistogram(l.ownToneTable.data(), a);
    if (r.hasOwnTable) RemapHistogram(r.ownToneTable.data(), b);
    ComputeHistogramStats(a);
    ComputeHistogramStats(b);
    // An overlap with fewer samples than a twentieth of the right photo's pixels is not matched;
    // for 4000 x 3000 pixels the limit is 600000. That photo gets no new table, and the next pair
    // matches against its tones as they stand.
    if (b.samples >= static_cast<uint32_t>(r.width() * r.height() / 20)) {
      r.MatchTone(b, a);
      r.BuildOwnToneTable();
      r.hasOwnTable = true;
    }
  }
  return true;
}

// Sums channel 3 alone, skips photos without pixels, and overwrites each counted photo's
// histograms as a side effect. The sample count is at least 1 even when nothing was counted.
template <typename TableOf>
ColourHistograms PanoramaBase::SummedHistograms(TableOf table) {
  ColourHistograms sum;
  uint64_t n = 0;
  for (auto& photo : photos_) {
    if (!photo->HasPixels()) continue;
    photo->ComputeHistograms(table(*photo));
    for (int k = 0; k < 256; ++k) sum.channels[3].bins[static_cast<size_t>(k)] += photo->histograms.channels[3].bins[static_cast<size_t>(k)];
    n += photo->histograms.samples;
  }
  sum.samples = static_cast<uint32_t>(std::max<uint64_t>(n, 1));
  return sum;
}

// The photos are read once; each trial then remaps a fresh copy of that histogram, so rounding
// does not pile up from step to step.
double PanoramaBase::CommonGamma(double plainMean) {
  const ColourHistograms matched =
      SummedHistograms([](const PanoImage& photo) { return photo.hasOwnTable ? photo.ownToneTable.data() : nullptr; });
  // The mean rises with gamma, so halving the range finds it.
  double low = 0.25, high = 4.0;
  // The geometric mean halves the range by ratio: the first trial between 0.25 and 4.0 is 1.0, and
  // if that is too dark the next is 2.0. A target out of reach ends close to one of the bounds.
  for (int step = 0; step < 24; ++step) {
    const double g = std::sqrt(low * high);
    uint8_t curve[256];
    BuildToneTable(curve, 0, 0, g);
    ColourHistograms trial = matched;
    RemapHistogram(curve, trial);
    (HistogramMean(trial) < plainMean ? low : high) = g;
  }
  const double g = std::sqrt(low * high);
  return std::abs(g - 1) < 1e-3 ? 1.0 : g;
}

std::array<uint8_t, 256> PanoramaBase::OwnThenCommonTable(const PanoImage& photo) const {
  std::array<uint8_t, 256> common, table;
  BuildToneTable(common.data(), 0, 0, tones_.commonGamma);
  for (size_t k = 0; k < 256; ++k) table[k] = common[photo.hasOwnTable ? photo.ownToneTable[k] : k];
  return table;
}

bool PanoramaBase::AutoLevels() {
  if (photos_.empty()) return false;
  // Lives outside the lambda because the lambda returns a pointer into it.
  std::array<uint8_t, 256> photoTable;
  ColourHistograms sum = SummedHistograms([&](const PanoImage& photo) {
    photoTable = OwnThenCommonTable(photo);
    return photoTable.data();
  });
  uint64_t n = sum.samples;
  // The dark and bright ends lie where one percent of the samples has been passed from each side,
  // so a few stray pixels do not set them. With fewer than 100 samples c is 0 and the ends stay at
  // 0 and 255.
  const uint64_t c = n / 100;
  int low = 0, high = 255;
  uint64_t running = 0;
  for (low = 0; low < 255; ++low)
    if ((running += sum.channels[3].bins[static_cast<size_t>(low)]) >= c) break;
  running = 0;
  for (high = 255; high > 0; --high)
    if ((running += sum.channels[3].bins[static_cast<size_t>(high)]) >= c) break;
  const ColourHistograms kept = sum;
  uint8_t table[256];
  BuildLevelsTable(table, low, high, 1.0);
  RemapHistogram(table, sum);
  double m = HistogramMean(sum);
  double gamma = 1.0;
  // The step halves after each trial, so gamma can rise by less than 2.0 or fall by less than 0.6
  // and stays positive. The search stops early once the mean is within 2 of 128.
  double f = m < 128 ? 1.0 : 0.3;
  for (int step = 0; step < 6 && std::abs(m - 128) >= 2; ++step) {
    gamma += m < 128 ? f : -f;
    f /= 2;
    ColourHistograms trial = kept;
    BuildLevelsTable(table, 0, 255, gamma);
    RemapHistogram(table, trial);
    m = HistogramMean(trial);
  }
  // Only half of the correction is stored: gamma 1.5 becomes 1.25, low 40 becomes 20, and high 200
  // becomes 50 * 456 / 100 = 228. The two limits keep black at 50 or less and white at 213 or
  // more.
  low = std::min(low, 100);
  tones_.gamma = (50 * gamma + 50) * 0.01;
  tones_.black = (50 * low + 50) / 100;
  const int w = high < 170 ? 426 : high + 256;
  tones_.white = (50 * w) / 100;
  return true;
}

// Each final table chains three curves: the photo's own, the common gamma, then the panorama's
// levels. A photo without an own table still gets one, since its gammaShift and the other two
// curves apply to it as well.
void PanoramaBase::BuildToneTables() {
  for (auto& photo : photos_) photo->hasFinalTable = false;
  int black = 0, white = 255;
  double gamma = 1.0;
  if (tones_.globalLevels) {
    // Strength is a percentage that pulls each value towards neutral; the added 50 makes the
    // whole-number division round. At s = 50, white 213 gives (50 * -42 + 25550) / 100 = 234 and
    // gamma 1.25 gives 1.125.
    const int s = static_cast<int>(tones_.levelsStrength);
    black = (s * tones_.black + 50) / 100;
    white = (s * (tones_.white - 255) + 25550) / 100;
    gamma = (s * tones_.gamma + 100 - s) * 0.01;
  }
  gamma = ShiftGamma(gamma, tones_.brightnessShift);
  uint8_t global[256];
  BuildLevelsTable(global, black, white, gamma);
  // The common correction belongs to the matching and goes with it.
  uint8_t common[256];
  BuildToneTable(common, 0, 0, tones_.imageToneTables ? tones_.commonGamma : 1.0);
  for (auto& photo : photos_) {
    photo->hasFinalTable = true;
    int inBlack = 0, inWhite = 255, outBlack = 0, outWhite = 255;
    double g = 1.0;
    if (tones_.imageToneTables && photo->hasOwnTable) {
      const int m = photo->strength;
      inBlack = (m * photo->inputBlack + 50) / 100;
      inWhite = (m * (photo->inputWhite - 255) + 25550) / 100;
      outBlack = (m * photo->outputBlack + 50) / 100;
      outWhite = (m * (photo->outputWhite - 255) + 25550) / 100;
      g = (m * photo->gamma + 100 - m) * 0.01;
    }
    g = ShiftGamma(g, photo->gammaShift);
    BuildLevelsMapTable(photo->finalToneTable.data(), inBlack, inWhite, outBlack, outWhite, g);
    for (uint8_t& v : photo->finalToneTable) v = global[common[v]];
  }
}

// Fits a rectangle into the row: a line through the outer top corners gives the slope, a parallel
// one runs along the bottom, and both are pushed inwards past photo corners that cut into them. A
// single photo keeps its own outline.
void PanoramaBase::AutoCrop() {
  if (photos_.empty()) return;
  if (photos_.size() == 1) {
    crop_ = CropQuad{Corner(*photos_[0], 0), Corner(*photos_[0], 1), Corner(*photos_[0], 2), Corner(*photos_[0], 3)};
    return;
  }
  const PanoImage& first = *photos_.front();
  const PanoImage& last = *photos_.back();
  const PanoPoint p = Corner(first, 0);
  PanoPoint q = Corner(last, 1);
  // Keeps the slope finite when both corners share one x.
  if (q.x == p.x) q.x += 1;
  const double slope = (q.y - p.y) / (q.x - p.x);
  const PanoPoint r = Corner(first, 3);
  // y grows downwards, so a top corner below the top line gives a positive t and a bottom corner
  // above the bottom line a positive b. The deepest cut on each side wins.
  auto inset = [&](PanoPoint top, PanoPoint bottom, double sl, double start, double& t, double& b) {
    t = start, b = start;
    for (const auto& photo : photos_) {
      for (int k : {0, 1}) {
        const PanoPoint cnr = Corner(*photo, k);
        t = std::max(t, cnr.y - std::floor(LineY(top, sl, cnr.x)));
      }
      for (int k : {2, 3}) {
        const PanoPoint cnr = Corner(*photo, k);
        b = std::max(b, std::floor(LineY(bottom, sl, cnr.x)) - cnr.y);
      }
    }
  };
  double t = 0, b = 0;
  inset(p, r, slope, 0, t, b);
  CropQuad quad;
  quad.a = p;
  quad.b = PanoPoint{Corner(last, 1).x, LineY(p, slope, Corner(last, 1).x)};
  quad.c = PanoPoint{Corner(last, 2).x, LineY(r, slope, Corner(last, 2).x)};
  quad.d = r;
  // Makes the corners square by dropping perpendiculars between the two parallel lines. Which pair
  // moves depends on the slope, so that the moved corners go inwards: a and c when the row falls
  // to the right, d and b when it rises.
  if (slope >= 0) {
    quad.a = PerpendicularFoot(quad.d, p, slope);
    quad.c = PerpendicularFoot(quad.b, r, slope);
  } else {
    quad.d = PerpendicularFoot(quad.a, r, slope);
    quad.b = PerpendicularFoot(quad.c, p, slope);
  }
  if (t > 0) quad.MoveEdge(t, CropQuad::Top);
  if (b > 0) quad.MoveEdge(-b, CropQuad::Bottom);
  const double u = PointAngle(quad.b, quad.a);
  // A tilt of more than one degree is brought back to one: u of 3 degrees gives an angle of -2,
  // and 357 degrees gives 2. Turning can push the edges past the photos' corners, so the insets
  // are measured again on the new lines.
  if (std::abs(u) > kDegree && std::abs(2 * std::numbers::pi - u) > kDegree) {
    const PanoPoint centre{((quad.a.x + quad.b.x) / 2 + (quad.d.x + quad.c.x) / 2) / 2,
                           ((quad.a.y + quad.b.y) / 2 + (quad.d.y + quad.c.y) / 2) / 2};
    const double angle = u > std::numbers::pi ? 2 * std::numbers::pi - u - kDegree : kDegree - u;
    for (PanoPoint* corner : {&quad.a, &quad.b, &quad.c, &quad.d}) *corner = RotatePoint(*corner, centre, angle);
    const double dx = quad.b.x - quad.a.x;
    const double tilted = dx == 0 ? 0 : (quad.b.y - quad.a.y) / dx;
    inset(quad.a, quad.d, tilted, -1000, t, b);
    if (t > 0) quad.MoveEdge(t, CropQuad::Top);
    if (b > 0) quad.MoveEdge(-b, CropQuad::Bottom);
  }
  crop_ = quad;
}

void PanoramaBase::Paint(const PanoImage& photo, const uint8_t* table, const uint8_t* next, bool multiband,
                         size_t index, int from, int to) {
  const int h = photo.height();
  const int count = static_cast<int>(photos_.size());
  for (int row = 0; row < h; ++row) {
    if (row % 100 == 0) {
      // Painting fills the second half of the progress range. From 0 to 100 with three photos, the
      // middle of the second one is 150 * 100 / 300 = 50 percent painted, reported as 50 + 25 =
      // 75.
      const int p = from + (to - from) / 2 +
                    ((100 * static_cast<int>(index) + 100 * row / h) * 100 / (100 * count)) * (to - from) / 200;
      Services().ReportProgress(p, 100);
    }
    const int y = photo.positionY + row;
    if (y < 0 || y >= result_->height()) continue;
    const uint8_t* src = photo.GetRow(row);
    uint8_t* dst = result_->GetRow(y);
    for (int col = 0; col < photo.width(); ++col) {
      const int x = photo.positionX + col;
      if (x < 0 || x >= result_->width()) continue;
      const uint8_t* s = src + col * 4;
      uint8_t* r = dst + static_cast<size_t>(x) * 4;
      uint8_t marker = s[3];
      if (marker == 255) continue;  // nothing of this photo here
      uint8_t v[3] = {s[0], s[1], s[2]};
      if (table) {
        // This pixel already holds colours blended with the next photo, so the two tone tables are
        // mixed by the marker instead. With marker 51 the next table weighs a fifth: 100 and 120
        // give 104. Clearing the marker stops a second blend below.
        if (next && marker > 0) {
          for (int c = 0; c < 3; ++c) v[c] = static_cast<uint8_t>((next[v[c]] * marker + table[v[c]] * (255 - marker) + 254) / 255);
          marker = 0;
        } else {
          for (uint8_t& c : v) c = table[c];
        }
      }
      // An empty target takes the pixel with its marker. On a taken one, multiband keeps what was
      // painted first; otherwise the marker weighs the mix, or both count half when neither pixel
      // has one.
      if (r[3] == 255) {
        r[0] = v[0], r[1] = v[1], r[2] = v[2], r[3] = marker;
      } else if (!multiband) {
        if (marker > 0 || r[3] > 0)
          for (int c = 0; c < 3; ++c) r[c] = MixChannel(r[c], v[c], marker);
        else
          for (int c = 0; c < 3; ++c) r[c] = static_cast<uint8_t>((r[c] + v[c]) / 2);
        r[3] = 0;
      }
    }
  }
}

bool PanoramaBase::ComposePanorama(int from, int to) {
  result_.reset();
  saved_crop_mark_ = false;
  UpdateLayout();
  const int W = width_, H = height_;
  if (photos_.empty() || W <= 0 || H <= 0) return false;
  if (photos_[0]->bytesPerPixel() != 4) return false;  // wide photos are never composed by this library
  if (from == 0) Services().ShowStatus(Texts().Get(StatusTexts::PreparePanorama).c_str());
  Services().ReportProgress(from, 100);
  std::vector<std::string> merged;
  if (!SaveImages(WorkName("_mg_"), merged, true)) {
    // Nothing of a composition that did not happen stays behind.
    DeleteFiles(merged);
    return false;
  }
  Services().ReportProgress(from + (to - from) / 2, 100);
  // Pixels of the later photos now exist in the merged files, so their memory is freed before the
  // full-size result is allocated.
  for (size_t i = 1; i < photos_.size(); ++i) photos_[i]->ReleasePixels();
  auto reload = [&](size_t i) {
    int left = 0, right = 0;
    return photos_[i]->HasPixels() || photos_[i]->ReloadPixels(merged[i], left, right);
  };
  try {
    result_ = std::make_unique<PanoImage>(W, H, photos_[0]->bytesPerPixel());
  } catch (const std::bad_alloc&) {
    // The pixels must be reloaded before the merged files are deleted, as those files are where
    // they come from.
    for (size_t i = 1; i < photos_.size(); ++i) reload(i);
    DeleteFiles(merged);
    if (Services().Notify) Services().Notify(0);
    return false;
  }
  // Marker 255 means empty, which Paint relies on to tell free pixels from taken ones. Places no
  // photo reaches stay white.
  for (int y = 0; y < H; ++y) std::fill_n(result_->GetRow(y), static_cast<size_t>(W) * 4, uint8_t{255});
  const bool multiband = stage_ > 8 && !pairs_.empty() && pairs_[0]->IsMultiband();
  for (size_t i = 0; i < photos_.size(); ++i) {
    if (!reload(i)) {
      result_.reset();
      DeleteFiles(merged);
      return false;
    }
    PanoImage& photo = *photos_[i];
    const uint8_t* table = photo.hasFinalTable ? photo.finalToneTable.data() : nullptr;
    const uint8_t* next = nullptr;
    if (table && stage_ >= Pairs && i + 1 < photos_.size() && i < pairs_.size() && pairs_[i]->IsMultiband() &&
        photos_[i + 1]->hasFinalTable)
      next = photos_[i + 1]->finalToneTable.data();
    Paint(photo, table, next, multiband, i, from, to);
    photo.ReleasePixels();
  }
  DeleteFiles(merged);
  Services().ReportProgress(0, 1);
  return true;
}

// The size is handed out before composing, so it is set even if a later step fails. An existing
// result_ is reused as it is, which makes a changed crop cost only the warp.
bool PanoramaBase::CropAndSave(const std::string& path, int& width, int& height) {
  if (!crop_.IsSet()) return false;
  const double top = std::max(std::hypot(crop_.b.x - crop_.a.x, crop_.b.y - crop_.a.y), 1.0);
  const double side = std::max(std::hypot(crop_.d.x - crop_.a.x, crop_.d.y - crop_.a.y), 1.0);
  width = static_cast<int>(std::floor(top + 0.5));
  height = static_cast<int>(std::floor(side + 0.5));
  saved_width_ = width;
  saved_height_ = height;
  if (!result_ && !ComposePanorama(0, 100)) return false;
  if (!result_) return false;
  Services().ShowStatus(Texts().Get(StatusTexts::Cut).c_str());
  // The corners go in as a, b, d, c: top left, top right, bottom left, bottom right, not around
  // the outline.
  const PanoImage::Quad quad{width,
                             height,
                             static_cast<int>(crop_.a.x),
                             static_cast<int>(crop_.a.y),
                             static_cast<int>(crop_.b.x),
                             static_cast<int>(crop_.b.y),
                             static_cast<int>(crop_.d.x),
                             static_cast<int>(crop_.d.y),
                             static_cast<int>(crop_.c.x),
                             static_cast<int>(crop_.c.y)};
  const bool ok = result_->WarpQuadToFile(quad, path, crop_bicubic_, 0, 100, true);
  if (Services().ResetProgress) Services().ResetProgress();
  UpdateLayout();
  saved_crop_ = crop_;
  saved_crop_mark_ = true;
  stage_ = Cropped;
  return ok;
}

}  // namespace seamjoin
