/*
 * Averages blocks of a photo into the small copies the searches compare, counts its colour
 * histograms, and carries its stitch data from copy to copy. SumBlock does the summing for the
 * three block means, which Downscale and ExtractScaled call once per output pixel. Pixels marked
 * empty in the fourth channel are left out of sums and histograms, and a block with no filled
 * pixel yields an empty one. Contrast and IsDark read the stored histograms, so ComputeHistograms
 * has to run first.
 */
#include "libs/seamjoin/PanoImage.h"

#include <algorithm>
#include <cstring>

#include "libs/seamjoin/OverlapMetrics.h"

namespace seamjoin {
namespace {

constexpr uint32_t kEmpty4 = 0xFFFFFFFFu;

uint16_t Channel16(const uint8_t* pixel, int c) { return static_cast<uint16_t>(pixel[c * 2] | (pixel[c * 2 + 1] << 8)); }

uint32_t Pack4(const uint8_t* pixel) {
  uint32_t v = 0;
  std::memcpy(&v, pixel, 4);
  return v;
}

void Store4(uint8_t* to, uint32_t value) { std::memcpy(to, &value, 4); }

}  // namespace

PanoImage::PanoImage(int width, int height, int bytesPerPixel) : BaseImage(width, height, bytesPerPixel) {
  ResetGeometry();
}

PanoImage::PanoImage(const PanoImage& other) : BaseImage(other) { CopyStitchData(other); }

PanoImage::PanoImage(const PanoImage& other, int bytesPerPixel) : BaseImage(other, bytesPerPixel) {
  CopyStitchData(other);
}

PanoImage::~PanoImage() = default;

// Both copying constructors depend on this list, so a new field has to be added here to survive a
// copy. The histograms are not carried over; run ComputeHistograms on the copy before Contrast or
// IsDark.
void PanoImage::CopyStitchData(const PanoImage& o) {
  projected = o.projected;
  deformed = o.deformed;
  aligned = o.aligned;
  warpedForLens = o.warpedForLens;
  outline = o.outline;
  savedOutline = o.savedOutline;
  leftCrop = o.leftCrop;
  rightCrop = o.rightCrop;
  gammaShift = o.gammaShift;
  strength = o.strength;
  inputBlack = o.inputBlack;
  inputWhite = o.inputWhite;
  outputBlack = o.outputBlack;
  outputWhite = o.outputWhite;
  gamma = o.gamma;
  hasFinalTable = o.hasFinalTable;
  finalToneTable = o.finalToneTable;
  hasOwnTable = o.hasOwnTable;
  ownToneTable = o.ownToneTable;
  positionX = o.positionX;
  positionY = o.positionY;
  projection = o.projection;
  projectionFlags[0] = o.projectionFlags[0];
  projectionFlags[1] = o.projectionFlags[1];
  overlapWidth = o.overlapWidth;
  verticalOffset = o.verticalOffset;
}

// Puts back the geometry alone; tone settings and the position in the panorama stay.
void PanoImage::ResetGeometry() {
  outline = {};
  savedOutline = {};
  overlapWidth = verticalOffset = leftCrop = rightCrop = 0;
  projected = deformed = aligned = warpedForLens = false;
  projection = {0, 0, 0, 1.0, 45.0};
  projectionFlags[0] = projectionFlags[1] = false;
}

// Reads values through `channel`, so one loop serves 8-bit values, high bytes and full 16-bit
// values. `last` ends as the last pixel visited, even an empty one, and stays null when the
// clipped block holds none.
template <typename Channel>
void PanoImage::SumBlock(int x, int y, int size, int brightness, Channel channel, uint64_t sums[3], uint64_t& count,
                         const uint8_t*& last) const {
  const int yEnd = std::min(y + size, height() - 1);
  const int xEnd = std::min(x + size, width() - 1);
  const int bpp = bytesPerPixel();
  for (int row = std::max(y, 0); row < yEnd; ++row) {
    const uint8_t* line = GetRow(row);
    for (int col = std::max(x, 0); col < xEnd; ++col) {
      const uint8_t* pixel = line + static_cast<size_t>(col) * bpp;
      last = pixel;
      // For 8-byte pixels this treats markers from 0xFF00 up as empty.
      if (pixel[bpp - 1] == 255) continue;  // the marker, or its high byte
      for (int c = 0; c < 3; ++c) {
        int v = static_cast<int>(channel(pixel, c));
        // The clamp fits 8-bit values, so BlockMean16 has to pass a brightness of 0.
        if (brightness != 0) v = std::clamp(v + brightness, 0, 255);
        sums[c] += static_cast<uint64_t>(v);
      }
      ++count;
    }
  }
}

uint32_t PanoImage::BlockMean(int x, int y, int size, int brightness) const {
  uint64_t sums[3] = {}, count = 0;
  const uint8_t* last = nullptr;
  SumBlock(x, y, size, brightness, [](const uint8_t* p, int c) { return p[c]; }, sums, count, last);
  // Returning an empty source pixel unchanged keeps its marker of 255, while a real mean leaves
  // that byte 0 and so counts as filled.
  if (count == 0) return last ? Pack4(last) : kEmpty4;
  return static_cast<uint32_t>(sums[0] / count) | static_cast<uint32_t>(sums[1] / count) << 8 |
         static_cast<uint32_t>(sums[2] / count) << 16;
}

uint32_t PanoImage::BlockMeanHigh(int x, int y, int size, int brightness) const {
  uint64_t sums[3] = {}, count = 0;
  const uint8_t* last = nullptr;
  // Taking the high byte turns 16-bit values into 8-bit ones: 0x80FF counts as 0x80.
  SumBlock(x, y, size, brightness, [](const uint8_t* p, int c) { return p[c * 2 + 1]; }, sums, count, last);
  if (count == 0)
    return last ? static_cast<uint32_t>(last[1] | last[3] << 8 | last[5] << 16 | static_cast<uint32_t>(last[7]) << 24)
                : kEmpty4;
  return static_cast<uint32_t>(sums[0] / count) | static_cast<uint32_t>(sums[1] / count) << 8 |
         static_cast<uint32_t>(sums[2] / count) << 16;
}

uint64_t PanoImage::BlockMean16(int x, int y, int size) const {
  uint64_t sums[3] = {}, count = 0;
  const uint8_t* last = nullptr;
  SumBlock(x, y, size, 0, Channel16, sums, count, last);
  if (count == 0) {
    if (!last) return ~uint64_t{0};
    uint64_t v = 0;
    std::memcpy(&v, last, 8);
    return v;
  }
  return (sums[0] / count) | (sums[1] / count) << 16 | (sums[2] / count) << 32;
}

void PanoImage::ComputeRegionHistograms(int x0, int y0, int x1, int y1, ColourHistograms& out) const {
  out.Clear();
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  if (x0 >= width() || y0 >= height() || x1 <= 0 || y1 <= 0) return;
  x1 = std::min(x1, width());
  y1 = std::min(y1, height());
  uint32_t n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t pixel = Pixel8(*this, x, y);
      if (IsEmpty8(pixel)) continue;
      ++n;
      const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      ++out.channels[0].bins[r];
      ++out.channels[1].bins[g];
      ++out.channels[2].bins[b];
      // Channel 3 counts the mean of the three colours, so 200, 100 and 30 land in bin 110.
      // OverlapPair derives its brightness offset from this channel's mean.
      ++out.channels[3].bins[(r + g + b) / 3];
    }
  }
  // A region with no filled pixel reports one sample, so dividing by the count stays defined.
  out.samples = n == 0 ? 1 : n;
  ComputeHistogramStats(out);
}

void PanoImage::ComputeHistograms(const uint8_t* table) {
  histograms.Clear();
  uint32_t n = 0;
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      const uint32_t pixel = Pixel8(*this, x, y);
      if (IsEmpty8(pixel)) continue;
      ++n;
      int rgb[3] = {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                    static_cast<int>(pixel & 0xFF)};
      if (table)
        for (int& v : rgb) v = table[v];
      for (int c = 0; c < 3; ++c) ++histograms.channels[c].bins[rgb[c]];
      ++histograms.channels[3].bins[(rgb[0] + rgb[1] + rgb[2]) / 3];
    }
  }
  histograms.samples = n == 0 ? 1 : n;
  ComputeHistogramStats(histograms);
}

double PanoImage::Contrast() const {
  return std::max({histograms.channels[0].deviation, histograms.channels[1].deviation,
                   histograms.channels[2].deviation});
}

bool PanoImage::IsDark() const {
  // 384 is three times 128, so the average of the three channel means must lie below 128.
  return histograms.channels[0].mean + histograms.channels[1].mean + histograms.channels[2].mean < 384;
}

std::unique_ptr<PanoImage> PanoImage::Downscale(int f, bool fourBytes) const {
  if (f <= 0) f = 1;
  // Columns and rows left over at the far edges are dropped: 1000 wide with f = 3 gives 333. With
  // f = 1 the last row and column come out empty, since SumBlock does not visit them.
  const int n = std::max(width() / f, 1);
  const int m = std::max(height() / f, 1);
  const bool narrow = fourBytes || bytesPerPixel() == 4;
  auto out = std::make_unique<PanoImage>(n, m, narrow ? 4 : 8);
  for (int i = 0; i < m && static_cast<int64_t>(i) * f < height(); ++i) {
    uint8_t* row = out->GetRow(i);
    for (int j = 0; j < n && static_cast<int64_t>(j) * f < width(); ++j) {
      if (bytesPerPixel() == 4) {
        Store4(row + j * 4, BlockMeanPlain(j * f, i * f, f));
      } else if (narrow) {
        Store4(row + j * 4, BlockMeanHighPlain(j * f, i * f, f));
      } else {
        const uint64_t v = BlockMean16(j * f, i * f, f);
        std::memcpy(row + j * 8, &v, 8);
      }
    }
  }
  return out;
}

std::unique_ptr<PanoImage> PanoImage::ExtractScaled(int x0, int y0, int x1, int y1, int f, int brightness) const {
  if (f <= 0) f = 1;
  const int n = std::max((x1 - x0) / f, 1);
  const int m = std::max((y1 - y0) / f, 1);
  auto out = std::make_unique<PanoImage>(n, m, 4);
  // Filling with 255 marks the whole copy empty, so parts of the rectangle outside the photo need
  // no further handling.
  for (int i = 0; i < m; ++i) std::memset(out->GetRow(i), 255, static_cast<size_t>(n) * 4);
  // Skips output columns whose block starts left of the photo, rounding up so that the grid stays
  // anchored at x0: x0 = -10 with f = 4 skips 3 and starts at source column 2.
  const int c0 = x0 < 0 ? (-x0 + f - 1) / f : 0;
  const int r0 = y0 < 0 ? (-y0 + f - 1) / f : 0;
  const int xStart = x0 + c0 * f;
  const int yStart = y0 + r0 * f;
  const bool wide = bytesPerPixel() == 8;
  for (int r = r0; r < m; ++r) {
    const int64_t y = static_cast<int64_t>(f) * (r - r0) + yStart;
    if (y >= height()) break;
    uint8_t* row = out->GetRow(r);
    int64_t x = xStart;
    for (int c = c0; c < n && x < width(); ++c, x += f) {
      const uint32_t pixel = wide ? BlockMeanHigh(static_cast<int>(x), static_cast<int>(y), f, brightness)
                                  : BlockMean(static_cast<int>(x), static_cast<int>(y), f, brightness);
      Store4(row + c * 4, pixel);
    }
  }
  return out;
}

}  // namespace seamjoin
