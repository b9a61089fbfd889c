/*
 * Scores how well two photos match when one is laid over the other. ForOverlapPairs walks the
 * shared pixels for the two overlap differences, and FindBestOverlapShift tries offsets with them;
 * WindowDifference does the same for one window, and TileMatchScore adds a cost for distance to
 * it. Lower scores are better, and too little shared data yields a large fixed score instead of a
 * mean. OverlapDifference also leaves its histograms in one shared static record, which the next
 * call overwrites, so such calls must not run at the same time.
 */
#include "libs/seamjoin/OverlapMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/ToneTables.h"

namespace seamjoin {
namespace {

// 3 * 255, the largest colour difference a pixel pair can have.
constexpr double kNoOverlap = 765;
constexpr double kNoStatistics = 10000000;
constexpr double kEmptyWindow = 1000000;
constexpr double kOverlapMetricsStartError = 196608;

ColourHistograms& Scratch() {
  static ColourHistograms scratch;
  return scratch;
}

uint8_t* GammaTable() {
  static uint8_t table[256];
  return table;
}

int Channel(uint32_t pixel, int c) { return static_cast<int>((pixel >> (8 * c)) & 0xFF); }

// The shared loop of both overlap differences: calls `pair` for every pair
// where both pixels hold data and returns the nominal area.
template <typename Pair>
int64_t ForOverlapPairs(const BaseImage& a, const BaseImage& b, int dx, int dy, Pair pair) {
  // Added in 64 bits so that a large offset cannot overflow. Pixel (k, y - dy) of b lies over (dx
  // + k, y) of a.
  const int yEnd = std::min<int64_t>(a.height(), static_cast<int64_t>(dy) + b.height());
  const int yStart = std::max(dy, 0);
  for (int y = yStart; y < yEnd; ++y) {
    for (int k = 0; static_cast<int64_t>(dx) + k < a.width(); ++k) {
      if (dx + k < 0 || k >= b.width()) continue;
      const uint32_t pa = Pixel8(a, dx + k, y);
      const uint32_t pb = Pixel8(b, k, y - dy);
      if (!IsEmpty8(pa) && !IsEmpty8(pb)) pair(pa, pb);
    }
  }
  return (static_cast<int64_t>(a.width()) - dx) * std::max(yEnd - yStart, 0);
}

}  // namespace

uint32_t Pixel8(const BaseImage& image, int x, int y) {
  const uint8_t* p = image.GetRow(y) + static_cast<size_t>(x) * image.bytesPerPixel();
  // The odd offsets are the high bytes of little-endian channels. The cast keeps the marker's
  // shift by 24 out of the sign bit of an int.
  if (image.bytesPerPixel() == 8) return p[1] | p[3] << 8 | p[5] << 16 | static_cast<uint32_t>(p[7]) << 24;
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

// Divides each channel by the shared sample count, so samples must be set first. Values 10 and 20
// give mean 15 and deviation 5; no samples give zeros.
void ComputeHistogramStats(ColourHistograms& h) {
  const double n = h.samples;
  for (HistogramStats& s : h.channels) {
    double sum = 0;
    for (int i = 0; i < 256; ++i) sum += static_cast<double>(i) * s.bins[i];
    s.mean = n > 0 ? sum / n : 0;
    double spread = 0;
    for (int i = 0; i < 256; ++i) spread += (i - s.mean) * (i - s.mean) * s.bins[i];
    s.deviation = n > 0 ? std::sqrt(spread / n) : 0;
  }
}

const ColourHistograms& DifferenceHistograms() { return Scratch(); }
const uint8_t* GammaCompareTable() { return GammaTable(); }
// Must run before a comparison with useGamma; until then the table is all zeros and each
// difference comes out as 0.
void BuildGammaCompareTable() { BuildToneTable(GammaTable(), 0, 0, 1.8); }

double OverlapDifference(const BaseImage& a, const BaseImage& b, int dx, int dy, bool withSpread) {
  ColourHistograms& h = Scratch();
  h.Clear();
  int64_t n = 0, sum = 0;
  const int64_t area = ForOverlapPairs(a, b, dx, dy, [&](uint32_t pa, uint32_t pb) {
    ++n;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(Channel(pa, c) - Channel(pb, c));
      sum += d;
      ++h.channels[c].bins[d];
    }
  });
  // At least an eighth of the nominal area must hold data in both photos: 100 columns by 500 rows
  // need 6250 pairs.
  const double mean = (8 * n < area || n <= 1) ? kNoOverlap : static_cast<double>(sum) / n;
  h.samples = static_cast<uint32_t>(n);
  if (n > 0) {
    ComputeHistogramStats(h);
  } else {
    for (HistogramStats& s : h.channels) s.mean = s.deviation = kNoStatistics;
  }
  if (!withSpread) return mean;
  // Judges mainly how uneven the differences are. A constant offset of 8 in each channel has no
  // deviation and a mean of 24, so it scores only 6.
  return h.channels[0].deviation + h.channels[1].deviation + h.channels[2].deviation + 0.25 * mean;
}

double OverlapDifferencePlain(const BaseImage& a, const BaseImage& b, int dx, int dy) {
  int64_t n = 0, sum = 0;
  const int64_t area = ForOverlapPairs(a, b, dx, dy, [&](uint32_t pa, uint32_t pb) {
    ++n;
    for (int c = 0; c < 3; ++c) sum += std::abs(Channel(pa, c) - Channel(pb, c));
  });
  if (8 * n < area || n == 0) return kNoOverlap;
  return static_cast<double>(sum) / n;
}

// The window is given in a's coordinates and, shifted by dx and dy, must also lie inside b;
// neither is checked here.
double WindowDifference(int x0, int y0, int x1, int y1, int dx, int dy, const BaseImage& a, const BaseImage& b,
                        int& count, bool useGamma) {
  const uint8_t* gamma = GammaTable();
  int64_t sum = 0;
  count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t pa = Pixel8(a, x, y);
      const uint32_t pb = Pixel8(b, x + dx, y + dy);
      if (IsEmpty8(pa) || IsEmpty8(pb)) continue;
      ++count;
      for (int c = 0; c < 3; ++c) {
        const int va = Channel(pa, c), vb = Channel(pb, c);
        sum += useGamma ? std::abs(gamma[va] - gamma[vb]) : std::abs(va - vb);
      }
    }
  }
  return count == 0 ? kEmptyWindow : static_cast<double>(sum) / count;
}

double* TileMatchScore(double* result, const BaseImage& a, const BaseImage& b, int ax, int ay, int bx, int by, int sx,
                       int sy, int contrast, bool useGamma) {
  int n = 0;
  // The compared window starts one tile size right of and below (ax, ay).
  double m = WindowDifference(sx + ax, sy + ay, ax + 2 * sx, ay + 2 * sy, bx - ax, by - ay, a, b, n, useGamma);
  if (8 * static_cast<int64_t>(n) <= static_cast<int64_t>(sx) * sy) m = kNoStatistics;
  // Lower contrast makes shifts dearer: contrast 35 gives h = 3, contrast 11 gives 6. With m = 5,
  // h = 3 and a shift of half the tile diagonal the score is 8 + 8 * 3 * 0.5 = 20. The added 3
  // keeps the penalty alive when m is 0.
  const int h = (35 - contrast) / 8 + 3;
  const double range = std::hypot(sx, sy);
  const double shift = std::hypot(bx - ax, by - ay);
  *result = (m + 3) + (range > 0 ? (m + 3) * h * shift / range : 0);
  return result;
}

double FindBestOverlapShift(const PanoImage& a, const PanoImage& b, int& dx, int& dy, int from, int to, int bias,
                            bool withSpread) {
  const int w = b.overlapWidth, v = b.verticalOffset;
  double best = kOverlapMetricsStartError;
  for (int y = v - 1; y <= v + 1; ++y) {
    for (int x = a.width() - w + from; x <= a.width() - w + to; ++x) {
      // Skips offsets that leave two columns or fewer in common.
      if (x >= a.width() - 2) continue;
      const double e = OverlapDifference(a, b, x, y, withSpread);
      // The first of equal scores wins. With withSpread, an offset without pairs scores about 30
      // million and cannot beat the start error.
      if (e < best) {
        best = e;
        // The shift is relative to the expected overlap: width 1000, overlap 200 and x = 805 give
        // 5 before bias is taken off.
        dx = w + x - a.width() - bias;
        dy = y - v;
      }
    }
  }
  return best;
}

double StructureContrast(const PanoImage& a, const PanoImage& b) { return std::min(a.Contrast(), b.Contrast()); }

void ComputeOverlapHistograms(const BaseImage& a, const BaseImage& b, ColourHistograms& first,
                              ColourHistograms& second) {
  first.Clear();
  second.Clear();
  uint32_t n = 0;
  const int width = std::min(a.width(), b.width()), height = std::min(a.height(), b.height());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pa = Pixel8(a, x, y), pb = Pixel8(b, x, y);
      if (IsEmpty8(pa) || IsEmpty8(pb)) continue;
      ++n;
      for (auto [pixel, record] : {std::pair{pa, &first}, std::pair{pb, &second}}) {
        int total = 0;
        for (int c = 0; c < 3; ++c) {
          ++record->channels[c].bins[Channel(pixel, c)];
          total += Channel(pixel, c);
        }
        // The fourth histogram holds the channel mean: 10, 20 and 40 count in bin 23.
        ++record->channels[3].bins[total / 3];
      }
    }
  }
  // Without shared pixels samples is 1, so dividing by it stays defined while the bins are empty.
  first.samples = second.samples = n == 0 ? 1 : n;
}

}  // namespace seamjoin
