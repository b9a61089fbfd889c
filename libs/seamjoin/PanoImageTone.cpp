/*
 * Matches one photo's brightness to another's through histograms and makes two whole-image pixel
 * passes. MatchTone leaves black, white and gamma values in the image, and BuildOwnToneTable turns
 * them into a 256-entry table, so it has to follow MatchTone to pick up new values. In the pixels
 * the fourth channel is a marker: its top value means empty, which Filter preserves, and
 * MakeOpaque sets it to zero.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "libs/seamjoin/OverlapMetrics.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/ToneTables.h"

namespace seamjoin {
namespace {

constexpr int kMaxGammaRounds = 6;

// The first bin from the bottom (or top) at which the running count reaches
// `limit`.
int LowPoint(const HistogramStats& h, double limit) {
  double running = 0;
  for (int i = 0; i < 256; ++i)
    if ((running += h.bins[i]) >= limit) return i;
  // Reached only when all bins together stay below `limit`; a limit of 0 already returns at bin 0.
  return 255;
}

int HighPoint(const HistogramStats& h, double limit) {
  double running = 0;
  for (int i = 255; i >= 0; --i)
    if ((running += h.bins[i]) >= limit) return i;
  return 0;
}

template <typename T>
T Read(const uint8_t* pixel, int c) {
  T v = 0;
  std::memcpy(&v, pixel + c * sizeof(T), sizeof(T));
  return v;
}

template <typename T>
void Write(uint8_t* pixel, int c, T v) {
  std::memcpy(pixel + c * sizeof(T), &v, sizeof(T));
}

template <typename T>
void Filter(PanoImage& image, RowBuffer& out, int width, int height) {
  constexpr int64_t kTop = static_cast<T>(~T{0});
  constexpr int64_t kMid = (kTop + 1) / 2;
  constexpr size_t kBytes = 4 * sizeof(T);
  const auto at = [&](int x, int y) { return image.GetRow(y) + static_cast<size_t>(x) * kBytes; };
  const auto empty = [](const uint8_t* p) { return Read<T>(p, 3) == static_cast<T>(kTop); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The centre is the pixel one column to the left, except in column 0. Results go to separate
      // rows because later pixels still read the unfiltered ones.
      const uint8_t* c = at(x == 0 ? 0 : x - 1, y);
      uint8_t* o = out.Row(y) + static_cast<size_t>(x) * kBytes;
      if (empty(c)) {
        std::memcpy(o, c, kBytes);
        continue;
      }
      const auto neighbour = [&](int nx, int ny) {
        const uint8_t* p = (nx < 0 || ny < 0 || nx >= width || ny >= height) ? at(x, y) : at(nx, ny);
        return empty(p) ? c : p;
      };
      const uint8_t* u = neighbour(x, y - 1);
      const uint8_t* d = neighbour(x, y + 1);
      const uint8_t* r = neighbour(x + 1, y);
      for (int ch = 0; ch < 3; ++ch) {
        const int64_t cv = Read<T>(c, ch);
        // Equal neighbours cancel out and leave kMid, so a flat 8-bit area of 100 becomes (100 + 3
        // * 128) / 4 = 121.
        const int64_t g =
            std::clamp<int64_t>(Read<T>(u, ch) + cv - Read<T>(d, ch) - Read<T>(r, ch) + kMid, 0, kTop);
        Write<T>(o, ch, static_cast<T>((cv + 3 * g) / 4));
      }
      Write<T>(o, 3, Read<T>(c, 3));
    }
  }
}

}  // namespace

void PanoImage::StructureFilter() {
  auto out = AllocateImageRows(width(), height(), bytesPerPixel());
  if (bytesPerPixel() == 8)
    Filter<uint16_t>(*this, *out, width(), height());
  else
    Filter<uint8_t>(*this, *out, width(), height());
  ReplacePixels(std::move(out), width(), height());
}

void PanoImage::MatchTone(ColourHistograms& own, const ColourHistograms& reference) {
  const double a = own.samples / 50.0, b = reference.samples / 50.0;
  const int aLow = LowPoint(own.channels[3], a), bLow = LowPoint(reference.channels[3], b);
  const int aHigh = HighPoint(own.channels[3], a), bHigh = HighPoint(reference.channels[3], b);
  uint8_t table[256];
  BuildLevelsMapTable(table, aLow, aHigh, bLow, bHigh, 1);
  RemapHistogram(table, own);
  ComputeHistogramStats(own);
  const auto kept = own.channels[3].bins;

  double g = 1;
  // The halving steps keep g positive: six downward steps from 0.3 end near 0.41, six upward ones
  // from 1 near 2.97.
  double step = reference.channels[3].mean > own.channels[3].mean ? 1 : 0.3;
  for (int round = 0; round < kMaxGammaRounds; ++round) {
    if (std::abs(own.channels[3].mean - reference.channels[3].mean) < 2) break;
    g += own.channels[3].mean < reference.channels[3].mean ? step : -step;
    step /= 2;
    uint8_t curve[256];
    BuildToneTable(curve, 0, 0, g);
    // Each round starts again from the levelled bins; otherwise the curves of earlier rounds would
    // add up.
    own.channels[3].bins = kept;
    RemapHistogram(curve, own);
    ComputeHistogramStats(own);
  }
  // The stored points move a quarter of the way towards 0 and 255, which softens the correction: a
  // low point of 40 becomes 30, a high point of 200 becomes 214.
  inputBlack = static_cast<int>(std::floor(0.75 * aLow + 0.5));
  inputWhite = static_cast<int>(std::floor(0.75 * aHigh + 63.75 + 0.5));
  outputBlack = static_cast<int>(std::floor(0.75 * bLow + 0.5));
  outputWhite = static_cast<int>(std::floor(0.75 * bHigh + 63.75 + 0.5));
  gamma = g;
}

void PanoImage::BuildOwnToneTable() {
  BuildLevelsMapTable(ownToneTable.data(), inputBlack, inputWhite, outputBlack, outputWhite, gamma);
}

void PanoImage::MakeOpaque() {
  const int bpp = bytesPerPixel();
  for (int y = 0; y < height(); ++y) {
    uint8_t* row = GetRow(y);
    for (int x = 0; x < width(); ++x) std::memset(row + static_cast<size_t>(x) * bpp + bpp * 3 / 4, 0, bpp / 4);
  }
}

}  // namespace seamjoin
