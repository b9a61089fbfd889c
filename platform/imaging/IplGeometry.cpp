// Resizing, rotation and remapping. Resizing is separable: for every target
// column and row a short list of source taps with weights is computed once,
// then each target row is built from the horizontally filtered source rows,
// so the inner loops run over contiguous samples.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imaging/Ipl.h"
#include "platform/imaging/IplAccess.h"

namespace {

using lumira::imaging::Plane;
using lumira::imaging::PlaneOf;

struct Taps {
  std::vector<int> start;     // first source index of each target index
  std::vector<int> count;     // number of taps
  std::vector<int> index;     // taps, `maxTaps` per target index
  std::vector<float> weight;
  int maxTaps = 0;
};

float CubicWeight(float x) {
  constexpr float a = -0.75f;
  x = std::fabs(x);
  if (x <= 1.0f) return ((a + 2.0f) * x - (a + 3.0f)) * x * x + 1.0f;
  if (x < 2.0f) return ((a * x - 5.0f * a) * x + 8.0f * a) * x - 4.0f * a;
  return 0.0f;
}

// Taps of one axis: `dstSize` target samples over `srcSize` source samples,
// with scale = source/target.
Taps MakeTaps(int dstSize, int srcSize, double scale, int interpolate) {
  Taps t;
  if (interpolate == IPL_INTER_SUPER && scale <= 1.0) interpolate = IPL_INTER_LINEAR;
  switch (interpolate) {
    case IPL_INTER_NN: t.maxTaps = 1; break;
    case IPL_INTER_CUBIC: t.maxTaps = 4; break;
    case IPL_INTER_SUPER: t.maxTaps = static_cast<int>(std::ceil(scale)) + 1; break;
    default: t.maxTaps = 2; break;
  }
  t.index.assign(static_cast<size_t>(dstSize) * t.maxTaps, 0);
  t.weight.assign(static_cast<size_t>(dstSize) * t.maxTaps, 0.0f);
  t.count.assign(dstSize, 0);
  for (int d = 0; d < dstSize; ++d) {
    int* idx = &t.index[static_cast<size_t>(d) * t.maxTaps];
    float* w = &t.weight[static_cast<size_t>(d) * t.maxTaps];
    int& n = t.count[d];
    if (interpolate == IPL_INTER_NN) {
      idx[0] = std::min(static_cast<int>(std::floor(d * scale)), srcSize - 1);
      w[0] = 1.0f;
      n = 1;
    } else if (interpolate == IPL_INTER_CUBIC) {
      const double s = (d + 0.5) * scale - 0.5;
      const int s0 = static_cast<int>(std::floor(s));
      const float f = static_cast<float>(s - s0);
      for (int k = 0; k < 4; ++k) {
        idx[k] = std::clamp(s0 - 1 + k, 0, srcSize - 1);
        w[k] = CubicWeight(f - static_cast<float>(k - 1));
      }
      n = 4;
    } else if (interpolate == IPL_INTER_SUPER) {
      const double from = d * scale, to = std::min((d + 1) * scale, static_cast<double>(srcSize));
      for (int s = static_cast<int>(std::floor(from)); s < to && n < t.maxTaps; ++s) {
        const double overlap = std::min<double>(s + 1, to) - std::max<double>(s, from);
        if (overlap <= 1e-9) continue;
        idx[n] = std::min(s, srcSize - 1);
        w[n] = static_cast<float>(overlap / scale);
        ++n;
      }
    } else {
      const double s = (d + 0.5) * scale - 0.5;
      int s0 = static_cast<int>(std::floor(s));
      float f = static_cast<float>(s - s0);
      if (s0 < 0) s0 = 0, f = 0.0f;
      if (s0 >= srcSize - 1) s0 = srcSize - 1, f = 0.0f;
      idx[0] = s0;
      idx[1] = std::min(s0 + 1, srcSize - 1);
      w[0] = 1.0f - f;
      w[1] = f;
      n = 2;
    }
  }
  return t;
}

// The channel count is a constant of each instance, so the compiler keeps
// the per-channel sums in registers. Rows of bytes (source rows) or of floats
// (source columns already filtered) go in.
template <int kChannels, typename Sample>
void FilterRowOf(const Sample* src, float* out, const Taps& tx, int width) {
  for (int x = 0; x < width; ++x) {
    const int* idx = &tx.index[static_cast<size_t>(x) * tx.maxTaps];
    const float* w = &tx.weight[static_cast<size_t>(x) * tx.maxTaps];
    float acc[kChannels] = {};
    const int count = tx.count[x];
    for (int k = 0; k < count; ++k) {
      const Sample* p = src + idx[k] * kChannels;
      for (int c = 0; c < kChannels; ++c) acc[c] += w[k] * p[c];
    }
    for (int c = 0; c < kChannels; ++c) out[x * kChannels + c] = acc[c];
  }
}

template <typename Sample>
void FilterRow(const Sample* src, float* out, const Taps& tx, int width, int ch) {
  switch (ch) {
    case 1: FilterRowOf<1>(src, out, tx, width); break;
    case 2: FilterRowOf<2>(src, out, tx, width); break;
    case 3: FilterRowOf<3>(src, out, tx, width); break;
    default: FilterRowOf<4>(src, out, tx, width); break;
  }
}

uint8_t Round8(float v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255)); }

// Bilinear sample at (x, y), which lies inside the picture.
void Sample(const Plane& s, double x, double y, uint8_t* out) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const int x1 = std::min(x0 + 1, s.width - 1), y1 = std::min(y0 + 1, s.height - 1);
  const float fx = static_cast<float>(x - x0), fy = static_cast<float>(y - y0);
  const uint8_t* r0 = s.Row(y0);
  const uint8_t* r1 = s.Row(y1);
  for (int c = 0; c < s.channels; ++c) {
    const float top = r0[x0 * s.channels + c] * (1 - fx) + r0[x1 * s.channels + c] * fx;
    const float bottom = r1[x0 * s.channels + c] * (1 - fx) + r1[x1 * s.channels + c] * fx;
    out[c] = Round8(top * (1 - fy) + bottom * fy);
  }
}

void SampleNearest(const Plane& s, double x, double y, uint8_t* out) {
  const int xi = std::min(static_cast<int>(std::lround(x)), s.width - 1);
  const int yi = std::min(static_cast<int>(std::lround(y)), s.height - 1);
  const uint8_t* p = s.Row(yi) + xi * s.channels;
  for (int c = 0; c < s.channels; ++c) out[c] = p[c];
}

// Coordinates within rounding error of an edge count as on it.
constexpr double kEdgeSlack = 1e-4;

bool Inside(const Plane& s, double& x, double& y) {
  if (x < -kEdgeSlack || y < -kEdgeSlack || x > s.width - 1 + kEdgeSlack || y > s.height - 1 + kEdgeSlack) return false;
  x = std::clamp(x, 0.0, static_cast<double>(s.width - 1));
  y = std::clamp(y, 0.0, static_cast<double>(s.height - 1));
  return true;
}

// Bilinear sampling of 8-bit pictures in fixed point: positions are taken
// to 1/32 of a pixel and the four weights of each such position to 1/32768,
// summing exactly to one. Integer arithmetic throughout is several times
// faster than floating sampling, and it is the arithmetic other remapping
// libraries use, so results agree with theirs.
constexpr int kFractionBits = 5;
constexpr int kFractions = 1 << kFractionBits;
constexpr int kWeightBits = 15;

struct BilinearTable {
  int weight[kFractions * kFractions][4];

  BilinearTable() {
    for (int fy = 0; fy < kFractions; ++fy) {
      for (int fx = 0; fx < kFractions; ++fx) {
        const float ax = static_cast<float>(fx) / kFractions, ay = static_cast<float>(fy) / kFractions;
        const float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
        int* out = weight[fy * kFractions + fx];
        int sum = 0, largest = 0;
        for (int k = 0; k < 4; ++k) {
          out[k] = static_cast<int>(std::lround(w[k] * (1 << kWeightBits)));
          sum += out[k];
          if (out[k] > out[largest]) largest = k;
        }
        out[largest] += (1 << kWeightBits) - sum;
      }
    }
  }
};

const BilinearTable& Bilinear() {
  static const BilinearTable table;
  return table;
}

template <int Channels>
void RemapLinear8(const Plane& s, const Plane& d, const Plane& mx, const Plane& my, int width, int height) {
  const BilinearTable& table = Bilinear();
  const float right = static_cast<float>(s.width - 1) + static_cast<float>(kEdgeSlack);
  const float bottom = static_cast<float>(s.height - 1) + static_cast<float>(kEdgeSlack);
  const int maxX = (s.width - 1) << kFractionBits, maxY = (s.height - 1) << kFractionBits;
  for (int y = 0; y < height; ++y) {
    const auto* xs = reinterpret_cast<const float*>(mx.Row(y));
    const auto* ys = reinterpret_cast<const float*>(my.Row(y));
    uint8_t* out = d.Row(y);
    for (int x = 0; x < width; ++x, out += Channels) {
      const float sx = xs[x], sy = ys[x];
      // Outside the source (NaN included): the target keeps its pixel.
      if (!(sx >= -static_cast<float>(kEdgeSlack) && sy >= -static_cast<float>(kEdgeSlack) && sx <= right &&
            sy <= bottom))
        continue;
      const int fxFull = std::clamp(static_cast<int>(sx * kFractions + 0.5f), 0, maxX);
      const int fyFull = std::clamp(static_cast<int>(sy * kFractions + 0.5f), 0, maxY);
      const int x0 = fxFull >> kFractionBits, y0 = fyFull >> kFractionBits;
      const int dx = x0 + 1 < s.width ? Channels : 0;
      const uint8_t* p0 = s.Row(y0) + x0 * Channels;
      const uint8_t* p1 = y0 + 1 < s.height ? p0 + s.step : p0;
      const int* w = table.weight[(fyFull & (kFractions - 1)) * kFractions + (fxFull & (kFractions - 1))];
      for (int c = 0; c < Channels; ++c) {
        const int sum = p0[c] * w[0] + p0[c + dx] * w[1] + p1[c] * w[2] + p1[c + dx] * w[3];
        out[c] = static_cast<uint8_t>((sum + (1 << (kWeightBits - 1))) >> kWeightBits);
      }
    }
  }
}

}  // namespace

void iplResize(IplImage* src, IplImage* dst, int xDst, int xSrc, int yDst, int ySrc, int interpolate) {
  Plane s, d;
  if (xDst <= 0 || xSrc <= 0 || yDst <= 0 || ySrc <= 0) return;
  if (!PlaneOf(src, s) || !PlaneOf(dst, d) || s.channels != d.channels || src == dst) return;
  // The target covers the source scaled by the fractions, cut to its region.
  const int width = std::min(d.width, static_cast<int>(static_cast<int64_t>(s.width) * xDst / xSrc));
  const int height = std::min(d.height, static_cast<int>(static_cast<int64_t>(s.height) * yDst / ySrc));
  if (width <= 0 || height <= 0) return;
  const double sx = static_cast<double>(xSrc) / xDst, sy = static_cast<double>(ySrc) / yDst;
  const Taps tx = MakeTaps(width, s.width, sx, interpolate);
  const Taps ty = MakeTaps(height, s.height, sy, interpolate);
  const int ch = s.channels;
  const int n = width * ch;
  std::vector<float> acc(n);
  // Reductions filter each target row's source rows down first, in one
  // contiguous (vectorised) pass that reads every source row about once, and
  // then across only the target's rows; enlargements filter every source
  // row across once and combine the filtered rows.
  if (sy > 1.0 && int64_t{height} * ty.maxTaps <= int64_t{s.height} * 2) {
    const int sn = s.width * ch;
    std::vector<float> column(sn);
    for (int y = 0; y < height; ++y) {
      std::fill(column.begin(), column.end(), 0.0f);
      const int* idx = &ty.index[static_cast<size_t>(y) * ty.maxTaps];
      const float* w = &ty.weight[static_cast<size_t>(y) * ty.maxTaps];
      for (int k = 0; k < ty.count[y]; ++k) {
        const uint8_t* row = s.Row(idx[k]);
        const float wk = w[k];
        for (int i = 0; i < sn; ++i) column[i] += wk * row[i];
      }
      FilterRow(column.data(), acc.data(), tx, width, ch);
      uint8_t* out = d.Row(y);
      for (int i = 0; i < n; ++i) out[i] = Round8(acc[i]);
    }
    return;
  }
  // Horizontally filtered source rows, kept while consecutive target rows
  // share them.
  std::vector<float> cache(static_cast<size_t>(ty.maxTaps) * n);
  std::vector<int> cachedRow(ty.maxTaps, -1);
  for (int y = 0; y < height; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const int* idx = &ty.index[static_cast<size_t>(y) * ty.maxTaps];
    const float* w = &ty.weight[static_cast<size_t>(y) * ty.maxTaps];
    for (int k = 0; k < ty.count[y]; ++k) {
      const int slot = idx[k] % ty.maxTaps;
      float* row = &cache[static_cast<size_t>(slot) * n];
      if (cachedRow[slot] != idx[k]) {
        FilterRow(s.Row(idx[k]), row, tx, width, ch);
        cachedRow[slot] = idx[k];
      }
      const float wk = w[k];
      for (int i = 0; i < n; ++i) acc[i] += wk * row[i];
    }
    uint8_t* out = d.Row(y);
    for (int i = 0; i < n; ++i) out[i] = Round8(acc[i]);
  }
}

void iplGetRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift) {
  const double c = std::cos(angle), s = std::sin(angle);
  if (xShift) *xShift = (1.0 - c) * xCenter - s * yCenter;
  if (yShift) *yShift = s * xCenter + (1.0 - c) * yCenter;
}

void iplRotate(IplImage* src, IplImage* dst, double angle, double xShift, double yShift, int interpolate) {
  Plane s, d;
  if (!PlaneOf(src, s) || !PlaneOf(dst, d) || s.channels != d.channels || src == dst) return;
  const double c = std::cos(angle), sn = std::sin(angle);
  // d = R s + shift with R = (c, sn; -sn, c), so s = R^T (d - shift).
  for (int y = 0; y < d.height; ++y) {
    uint8_t* out = d.Row(y);
    for (int x = 0; x < d.width; ++x) {
      const double dx = x - xShift, dy = y - yShift;
      double sx = c * dx - sn * dy, sy = sn * dx + c * dy;
      if (!Inside(s, sx, sy)) continue;
      if (interpolate == IPL_INTER_NN)
        SampleNearest(s, sx, sy, out + x * d.channels);
      else
        Sample(s, sx, sy, out + x * d.channels);
    }
  }
}

void iplRemap(IplImage* src, IplImage* xMap, IplImage* yMap, IplImage* dst, int interpolate) {
  Plane s, d, mx, my;
  if (!PlaneOf(src, s) || !PlaneOf(dst, d) || s.channels != d.channels || src == dst) return;
  if (!PlaneOf(xMap, mx, true) || !PlaneOf(yMap, my, true)) return;
  if (xMap->depth != IPL_DEPTH_32F || yMap->depth != IPL_DEPTH_32F || mx.channels != 1 || my.channels != 1) return;
  const int width = std::min({d.width, mx.width, my.width});
  const int height = std::min({d.height, mx.height, my.height});
  if (interpolate != IPL_INTER_NN && s.bytesPerSample == 1 && (s.channels == 3 || s.channels == 4)) {
    if (s.channels == 3) RemapLinear8<3>(s, d, mx, my, width, height);
    else RemapLinear8<4>(s, d, mx, my, width, height);
    return;
  }
  for (int y = 0; y < height; ++y) {
    const auto* xs = reinterpret_cast<const float*>(mx.Row(y));
    const auto* ys = reinterpret_cast<const float*>(my.Row(y));
    uint8_t* out = d.Row(y);
    for (int x = 0; x < width; ++x) {
      double sx = xs[x], sy = ys[x];
      if (!Inside(s, sx, sy)) continue;
      if (interpolate == IPL_INTER_NN)
        SampleNearest(s, sx, sy, out + x * d.channels);
      else
        Sample(s, sx, sy, out + x * d.channels);
    }
  }
}
