/*
 * Turns 8-bit pixel rows into grey, YUV, resampled, summed or locally maximised ones, with row
 * distances given in bytes. Both public resamplers end in Resize, which lets MakeTaps pick source
 * indices and weights for each axis, filters the needed rows across into floats, then blends those
 * rows downwards and rounds once in Saturate. WindowStdDev reads tables laid out as the two
 * integral builders write them, so those tables have to be built first. No state outlives a call,
 * and a false return comes before the first write to the output.
 */
#include "platform/imaging/ImagePrimitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace imgprim {
namespace {

// Inclusive limit. Two sides of 65536 multiply to 2^32, more than an int holds, which is why
// buffer sizes and row offsets are computed in std::size_t.
constexpr int kMaxSide = 1 << 16;

bool ValidSize(int width, int height) { return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide; }

// Rounds first and clamps second, so 255.6 becomes 256 and is cut back to 255. In the default
// rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The clamp has to precede
// the cast, because converting an out-of-range float to uint8_t is undefined.
uint8_t Saturate(float v) {
  const float r = std::nearbyint(v);
  return static_cast<uint8_t>(r < 0.0f ? 0.0f : (r > 255.0f ? 255.0f : r));
}

// Per destination coordinate the first source index of its taps (which may
// lie outside the source, resolved by clamping) and the tap weights.
struct Taps {
  // 2 for linear, 8 for Lanczos; the taps of destination d start at d * count in both vectors.
  int count = 0;
  std::vector<int> index;     // count per destination, already clamped
  std::vector<float> weight;  // count per destination
};

void Lanczos4Weights(float t, float* w) {
  // Exactly on a source pixel the distance to tap 3 is 0 and the formula below would divide by
  // zero, so that tap takes the whole weight.
  if (t < std::numeric_limits<float>::epsilon()) {
    std::fill(w, w + 8, 0.0f);
    w[3] = 1.0f;
    return;
  }
  constexpr double kPi = 3.14159265358979323846;
  double sum = 0;
  double raw[8];
  for (int i = 0; i < 8; ++i) {
    // In double: in float a fraction just below 1 plus 3 rounds to 4, and
    // the tap at distance 0 divides 0 by 0.
    const double d = (static_cast<double>(t) + 3 - i) * kPi;
    // The product of sin(d) / d and sin(d / 4) / (d / 4), merged into one quotient; d is pi times
    // the distance from the sampled point to tap i.
    raw[i] = std::sin(d) * std::sin(d / 4) * 4 / (d * d);
    sum += raw[i];
  }
  // The raw values add up only roughly to 1. Dividing by their sum keeps a flat area at its own
  // level.
  for (int i = 0; i < 8; ++i) {
    w[i] = static_cast<float>(raw[i] / sum);
  }
}

Taps MakeTaps(int srcSize, int dstSize, double factor, bool lanczos) {
  Taps taps;
  taps.count = lanczos ? 8 : 2;
  taps.index.resize(static_cast<std::size_t>(dstSize) * taps.count);
  taps.weight.resize(taps.index.size());
  const double scale = 1.0 / factor;
  for (int d = 0; d < dstSize; ++d) {
    // The half-pixel shifts line up pixel centres. With factor 2, destination 0 maps to 0.5 * 0.5
    // - 0.5 = -0.25 and destination 1 to 0.25, which in the linear case weighs source 0 by 0.75
    // and source 1 by 0.25.
    double f = (d + 0.5) * scale - 0.5;
    // The floor matters below zero: -0.25 has to give s = -1 and t = 0.75, where a bare cast would
    // give s = 0 and a negative fraction.
    int s = static_cast<int>(std::floor(f));
    float t = static_cast<float>(f - s);
    int* idx = &taps.index[static_cast<std::size_t>(d) * taps.count];
    float* w = &taps.weight[static_cast<std::size_t>(d) * taps.count];
    if (lanczos) {
      Lanczos4Weights(t, w);
      for (int k = 0; k < 8; ++k) {
        // Clamping repeats the edge pixel. With s = 0 in a wide enough source, the indices -3 to 4
        // become 0, 0, 0, 0, 1, 2, 3, 4.
        idx[k] = std::clamp(s - 3 + k, 0, srcSize - 1);
      }
    } else {
      if (s < 0) {
        s = 0;
        t = 0;
      }
      // At or beyond the last pixel the whole weight falls on it. A source one pixel wide ends up
      // here for every destination, with both taps on index 0.
      if (s >= srcSize - 1) {
        s = srcSize - 1;
        t = 0;
      }
      idx[0] = s;
      idx[1] = std::min(s + 1, srcSize - 1);
      w[0] = 1.0f - t;
      w[1] = t;
    }
  }
  return taps;
}

bool Resize(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, uint8_t* dst, std::size_t dstStep,
            int dstWidth, int dstHeight, double xFactor, double yFactor, bool lanczos) {
  // The factors are tested as !(factor > 0) so that NaN is refused along with zero and negative
  // values.
  if (src == nullptr || dst == nullptr || !ValidSize(srcWidth, srcHeight) || !ValidSize(dstWidth, dstHeight) ||
      !(xFactor > 0) || !(yFactor > 0) || srcStep < static_cast<std::size_t>(srcWidth) ||
      dstStep < static_cast<std::size_t>(dstWidth)) {
    return false;
  }
  const Taps xt = MakeTaps(srcWidth, dstWidth, xFactor, lanczos);
  const Taps yt = MakeTaps(srcHeight, dstHeight, yFactor, lanczos);
  // Only the source rows some destination row reads are filtered across.
  std::vector<int> rowSlot(static_cast<std::size_t>(srcHeight), -1);
  int used = 0;
  // Slots are numbered in order of first use. With linear taps, factor 0.25, 8 source rows and 2
  // destination rows, the centres fall on 1.5 and 5.5, so rows 1, 2, 5 and 6 get slots 0 to 3 and
  // the others stay at -1.
  for (int r : yt.index) {
    if (rowSlot[static_cast<std::size_t>(r)] < 0) {
      rowSlot[static_cast<std::size_t>(r)] = used++;
    }
  }
  // Holds the rows after horizontal filtering, unrounded, so that the horizontal pass adds no
  // rounding to grey levels of its own.
  std::vector<float> across(static_cast<std::size_t>(used) * dstWidth);
  for (int r = 0; r < srcHeight; ++r) {
    const int slot = rowSlot[static_cast<std::size_t>(r)];
    if (slot < 0) {
      continue;
    }
    const uint8_t* in = src + static_cast<std::size_t>(r) * srcStep;
    float* out = &across[static_cast<std::size_t>(slot) * dstWidth];
    for (int x = 0; x < dstWidth; ++x) {
      const int* idx = &xt.index[static_cast<std::size_t>(x) * xt.count];
      const float* w = &xt.weight[static_cast<std::size_t>(x) * xt.count];
      float v = 0;
      for (int k = 0; k < xt.count; ++k) {
        v += w[k] * in[idx[k]];
      }
      out[x] = v;
    }
  }
  // From here on src is no longer read; the vertical pass works from the filtered rows alone.
  std::vector<float> acc(static_cast<std::size_t>(dstWidth));
  for (int y = 0; y < dstHeight; ++y) {
    const int* idx = &yt.index[static_cast<std::size_t>(y) * yt.count];
    const float* w = &yt.weight[static_cast<std::size_t>(y) * yt.count];
    // The taps are added into the row one after another, so it has to start from zero for each
    // destination row.
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (int k = 0; k < yt.count; ++k) {
      const float* in = &across[static_cast<std::size_t>(rowSlot[static_cast<std::size_t>(idx[k])]) * dstWidth];
      const float wk = w[k];
      for (int x = 0; x < dstWidth; ++x) {
        acc[static_cast<std::size_t>(x)] += wk * in[x];
      }
    }
    uint8_t* out = dst + static_cast<std::size_t>(y) * dstStep;
    for (int x = 0; x < dstWidth; ++x) {
      out[x] = Saturate(acc[static_cast<std::size_t>(x)]);
    }
  }
  return true;
}

// Byte positions of the three colours inside a three-byte pixel.
struct Offsets {
  int r;
  int g;
  int b;
};

Offsets ChannelOffsets(ChannelOrder order) { return order == ChannelOrder::Rgb ? Offsets{0, 1, 2} : Offsets{2, 1, 0}; }

}  // namespace

bool RgbToGrey(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
               int width, int height) {
  if (src == nullptr || dst == nullptr || !ValidSize(width, height) || srcStep < 3u * width ||
      dstStep < static_cast<std::size_t>(width)) {
    return false;
  }
  // Weights in 14-bit fixed point, the exact form of 0.299, 0.587, 0.114
  // that the imaging libraries round with.
  const Offsets o = ChannelOffsets(order);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + static_cast<std::size_t>(y) * srcStep;
    uint8_t* out = dst + static_cast<std::size_t>(y) * dstStep;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = in + 3 * x;
      // The weights add up to exactly 16384, so white stays 255, and 1 << 13 adds the half that
      // makes the shift round. Pure red gives (255 * 4899 + 8192) >> 14 = 76.
      out[x] = static_cast<uint8_t>((p[o.r] * 4899 + p[o.g] * 9617 + p[o.b] * 1868 + (1 << 13)) >> 14);
    }
  }
  return true;
}

bool RgbToYuv(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
              int width, int height) {
  if (src == nullptr || dst == nullptr || !ValidSize(width, height) || srcStep < 3u * width || dstStep < 3u * width) {
    return false;
  }
  const Offsets o = ChannelOffsets(order);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + static_cast<std::size_t>(y) * srcStep;
    uint8_t* out = dst + static_cast<std::size_t>(y) * dstStep;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = in + 3 * x;
      const float r = p[o.r];
      const float g = p[o.g];
      const float b = p[o.b];
      // Left unrounded, so that the rounding of Y does not carry over into U and V.
      const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
      out[3 * x] = Saturate(luma);
      out[3 * x + 1] = Saturate(0.492f * (b - luma) + 128.0f);
      // This one does leave the byte range: pure red has luma 76.245, giving 0.877 * 178.755 + 128
      // = 284.8, stored as 255.
      out[3 * x + 2] = Saturate(0.877f * (r - luma) + 128.0f);
    }
  }
  return true;
}

// Some Lanczos weights are negative, so sums next to a hard edge can pass 0 or 255 and rely on the
// final clamp.
bool ResizeLanczos(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, uint8_t* dst,
                   std::size_t dstStep, int dstWidth, int dstHeight, double xFactor, double yFactor) {
  return Resize(src, srcStep, srcWidth, srcHeight, dst, dstStep, dstWidth, dstHeight, xFactor, yFactor, true);
}

// Linear weights lie between 0 and 1, so a result stays within the range of the source pixels it
// blends.
bool ResizeLinear(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, uint8_t* dst,
                  std::size_t dstStep, int dstWidth, int dstHeight, double xFactor, double yFactor) {
  return Resize(src, srcStep, srcWidth, srcHeight, dst, dstStep, dstWidth, dstHeight, xFactor, yFactor, false);
}

bool IntegralFloat(const uint8_t* src, std::size_t srcStep, float* dst, std::size_t dstStep, int width, int height,
                   float start) {
  if (src == nullptr || dst == nullptr || !ValidSize(width, height) || dstStep < sizeof(float) * (width + 1u)) {
    return false;
  }
  // Running sums in 64-bit integers, so each stored entry is rounded once.
  std::vector<int64_t> column(static_cast<std::size_t>(width) + 1, 0);
  auto* first = dst;
  for (int x = 0; x <= width; ++x) {
    first[x] = start;
  }
  const double base = start;
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + static_cast<std::size_t>(y) * srcStep;
    auto* out = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(dst) + (y + 1) * dstStep);
    out[0] = start;
    int64_t rowSum = 0;
    for (int x = 0; x < width; ++x) {
      rowSum += in[x];
      // Adding the row's running sum extends the total by one row. For rows 1 2 and 3 4, the
      // entries are 1 and 3 after the first row, 4 and 10 after the second.
      column[static_cast<std::size_t>(x) + 1] += rowSum;
      out[x + 1] = static_cast<float>(base + static_cast<double>(column[static_cast<std::size_t>(x) + 1]));
    }
  }
  return true;
}

bool IntegralSquares(const uint8_t* src, std::size_t srcStep, double* dst, std::size_t dstStep, int width,
                     int height) {
  if (src == nullptr || dst == nullptr || !ValidSize(width, height) || dstStep < sizeof(double) * (width + 1u)) {
    return false;
  }
  // At the largest accepted size the total is 2^32 * 255 * 255, about 2.8e14. That is below 2^53,
  // so the doubles stored from these sums are exact.
  std::vector<int64_t> column(static_cast<std::size_t>(width) + 1, 0);
  std::fill(dst, dst + width + 1, 0.0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + static_cast<std::size_t>(y) * srcStep;
    auto* out = reinterpret_cast<double*>(reinterpret_cast<uint8_t*>(dst) + (y + 1) * dstStep);
    out[0] = 0;
    int64_t rowSum = 0;
    for (int x = 0; x < width; ++x) {
      rowSum += in[x] * in[x];
      column[static_cast<std::size_t>(x) + 1] += rowSum;
      out[x + 1] = static_cast<double>(column[static_cast<std::size_t>(x) + 1]);
    }
  }
  return true;
}

bool WindowStdDev(const float* sum, std::size_t sumStep, const double* squares, std::size_t squaresStep,
                  float* dst, std::size_t dstStep, int cols, int rows, Rect window) {
  if (sum == nullptr || squares == nullptr || dst == nullptr || !ValidSize(cols, rows) || window.width <= 0 ||
      window.height <= 0 || window.x < 0 || window.y < 0) {
    return false;
  }
  // Widened before multiplying, so that a large window cannot overflow int.
  const double area = static_cast<double>(window.width) * window.height;
  const double inv = 1.0 / area;
  auto sumRow = [&](int r) {
    return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(sum) + static_cast<std::size_t>(r) * sumStep);
  };
  auto sqRow = [&](int r) {
    return reinterpret_cast<const double*>(reinterpret_cast<const uint8_t*>(squares) +
                                           static_cast<std::size_t>(r) * squaresStep);
  };
  for (int y = 0; y < rows; ++y) {
    // Integral entries exclude their own row and column, so the window's sum lies between row y +
    // window.y and the row just past its bottom edge.
    const float* s0 = sumRow(y + window.y) + window.x;
    const float* s1 = sumRow(y + window.y + window.height) + window.x;
    const double* q0 = sqRow(y + window.y) + window.x;
    const double* q1 = sqRow(y + window.y + window.height) + window.x;
    auto* out = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(dst) + static_cast<std::size_t>(y) * dstStep);
    const int w = window.width;
    for (int x = 0; x < cols; ++x) {
      // Any constant start value in the sum table cancels out between the four corners. The floats
      // are widened first, so the subtractions add no float rounding.
      const double s = (static_cast<double>(s1[x + w]) - s1[x]) - (static_cast<double>(s0[x + w]) - s0[x]);
      const double q = (q1[x + w] - q1[x]) - (q0[x + w] - q0[x]);
      const double mean = s * inv;
      // Mean of the squares minus square of the mean. Two pixels 1 and 3 give s = 4 and q = 10, so
      // 5 - 4 = 1.
      const double var = q * inv - mean * mean;
      // In a flat window rounding can push the variance just below zero, where the square root
      // would be NaN; such cases give 0.
      out[x] = static_cast<float>(var > 0 ? std::sqrt(var) : 0.0);
    }
  }
  return true;
}

bool Max3x3Interior(uint8_t* data, std::size_t step, int width, int height) {
  if (data == nullptr || !ValidSize(width, height) || step < static_cast<std::size_t>(width)) {
    return false;
  }
  // Without interior pixels there is nothing to change, which counts as success.
  if (width < 3 || height < 3) {
    return true;
  }
  // The horizontal maxima of three consecutive rows, rolled down the image,
  // so every result is taken from the pixels as they were.
  std::vector<uint8_t> lines(3 * static_cast<std::size_t>(width));
  // The two end entries are filled but the vertical pass does not read them.
  auto across = [&](int r, uint8_t* out) {
    const uint8_t* in = data + static_cast<std::size_t>(r) * step;
    out[0] = in[0];
    out[width - 1] = in[width - 1];
    for (int x = 1; x < width - 1; ++x) {
      out[x] = std::max(in[x - 1], std::max(in[x], in[x + 1]));
    }
  };
  uint8_t* prev = &lines[0];
  uint8_t* cur = &lines[static_cast<std::size_t>(width)];
  uint8_t* next = &lines[2 * static_cast<std::size_t>(width)];
  across(0, prev);
  across(1, cur);
  for (int y = 1; y < height - 1; ++y) {
    // Row y + 1 has to be filtered before row y is overwritten and rolled on; it still holds its
    // original pixels at this point.
    across(y + 1, next);
    uint8_t* out = data + static_cast<std::size_t>(y) * step;
    for (int x = 1; x < width - 1; ++x) {
      out[x] = std::max(prev[x], std::max(cur[x], next[x]));
    }
    // After both swaps prev and cur have moved down one row, and next points to the oldest buffer,
    // free to be refilled.
    std::swap(prev, cur);
    std::swap(cur, next);
  }
  return true;
}

}  // namespace imgprim
