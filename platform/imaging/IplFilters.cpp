// Neighbourhood filters. The source region is first copied into a buffer
// padded by repeating its edge pixels, so every inner loop runs over
// contiguous bytes without bounds checks and source and destination may be
// the same image.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/imaging/Ipl.h"
#include "platform/imaging/IplAccess.h"

namespace {

using lumira::imaging::Plane;
using lumira::imaging::PlaneOf;

// Rows are packed without alignment gaps. Source pixel (x, y) lies at Row(y + top) + (x + left) *
// channels, so Row(0) is the first padding row unless top is 0.
struct Padded {
  std::vector<uint8_t> data;
  int width = 0;  // in pixels, padding included
  int height = 0;
  int channels = 0;
  int left = 0;
  int top = 0;

  const uint8_t* Row(int y) const { return data.data() + static_cast<size_t>(y) * width * channels; }
};

// The source must hold at least one pixel in each direction, since the clamp needs a valid range
// and the right padding reads the last pixel.
Padded Pad(const Plane& src, int left, int top, int right, int bottom) {
  Padded p;
  p.channels = src.channels;
  p.left = left;
  p.top = top;
  p.width = src.width + left + right;
  p.height = src.height + top + bottom;
  p.data.resize(static_cast<size_t>(p.width) * p.height * p.channels);
  const int ch = src.channels;
  for (int y = 0; y < p.height; ++y) {
    // Clamping picks the nearest real row, so corners repeat the corner pixel. With top = 1,
    // bottom = 1 and three source rows, padded rows 0 to 4 come from source rows 0, 0, 1, 2, 2.
    const uint8_t* in = src.Row(std::clamp(y - top, 0, src.height - 1));
    uint8_t* out = p.data.data() + static_cast<size_t>(y) * p.width * ch;
    for (int x = 0; x < left; ++x) std::memcpy(out + x * ch, in, ch);
    std::memcpy(out + left * ch, in, static_cast<size_t>(src.width) * ch);
    for (int x = 0; x < right; ++x) std::memcpy(out + (left + src.width + x) * ch, in + (src.width - 1) * ch, ch);
  }
  return p;
}

// On success both planes have the common width and height, so callers can loop over either one's
// size and index both. Channel counts must match because nothing here converts pixels.
bool SamePlanes(const IplImage* src, const IplImage* dst, Plane& s, Plane& d) {
  if (!PlaneOf(src, s) || !PlaneOf(dst, d) || s.channels != d.channels) return false;
  d.width = s.width = std::min(s.width, d.width);
  d.height = s.height = std::min(s.height, d.height);
  return true;
}

// The clamp comes before the narrowing, which would otherwise wrap: 300 would become 44 and -5
// would become 251.
uint8_t Saturate(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Sum of kernel × pixels around every pixel, as integers (correlation: the
// kernel is not mirrored); anchor (ax, ay) is the kernel cell over the pixel.
// CorrelateRow gives the sums of output row y, into n accumulators.
void CorrelateRow(const Padded& p, int y, int cols, int rows, int ax, int ay, const int* k, int n, int* acc) {
  const int ch = p.channels;
  std::fill(acc, acc + n, 0);
  for (int ky = 0; ky < rows; ++ky) {
    // The padding may be wider than this kernel needs, so the row is found from both top and
    // anchor. With top = 2, ay = 1 and y = 0, three kernel rows read padded rows 1 to 3, which
    // stand for source rows -1 to 1.
    const uint8_t* row = p.Row(y + p.top - ay + ky);
    for (int kx = 0; kx < cols; ++kx) {
      const int w = k[ky * cols + kx];
      if (w == 0) continue;
      // The offset is a whole number of pixels, so in[i] and acc[i] belong to the same channel and
      // one flat loop serves every channel count.
      const uint8_t* in = row + (p.left - ax + kx) * ch;
      for (int i = 0; i < n; ++i) acc[i] += w * in[i];
    }
  }
}

// Keeps the unshifted sums of the whole picture for iplConvolve2D to combine. CorrelateRow clears
// each row first, so `out` may still hold an earlier kernel's sums.
void Correlate(const Padded& p, const Plane& dst, int cols, int rows, int ax, int ay, const int* k,
               std::vector<int>& out) {
  const int n = dst.width * p.channels;
  out.resize(static_cast<size_t>(n) * dst.height);
  for (int y = 0; y < dst.height; ++y) CorrelateRow(p, y, cols, rows, ax, ay, k, n, out.data() + static_cast<size_t>(y) * n);
}

// One kernel whose sums are the result: row by row, each row's sums
// shifted and saturated at once, without a frame of intermediate values.
// `roundHalfUp` adds half of the shift's step first; without it the shift
// drops the low bits (rounds down).
void CorrelateInto(const Padded& p, const Plane& dst, int cols, int rows, int ax, int ay, const int* k, int shift,
                   bool roundHalfUp) {
  const int n = dst.width * p.channels;
  std::vector<int> acc(static_cast<size_t>(n));
  // The test for a positive shift also keeps 1 << (shift - 1) from shifting by -1. With shift 4
  // the addend is 8, so a sum of 24 gives 2 instead of 1.
  const int round = roundHalfUp && shift > 0 ? 1 << (shift - 1) : 0;
  for (int y = 0; y < dst.height; ++y) {
    CorrelateRow(p, y, cols, rows, ax, ay, k, n, acc.data());
    uint8_t* out = dst.Row(y);
    for (int i = 0; i < n; ++i) out[i] = Saturate((acc[static_cast<size_t>(i)] + round) >> shift);
  }
}

// The 3 x 3 maximum (or minimum) is separable: the largest of three rows,
// then the largest of three neighbours in that row. Two passes over
// contiguous bytes instead of nine; edges repeat their pixels.
template <typename Pick>
void MinMax3x3(const Plane& s, const Plane& d, Pick pick) {
  const int ch = s.channels;
  const int n = s.width * ch;
  // One spare pixel on each side lets the horizontal pass read v[i - ch] and v[i + ch] at the
  // row's ends without a test.
  std::vector<uint8_t> column(static_cast<size_t>(n + 2 * ch));
  uint8_t* v = column.data() + ch;
  for (int y = 0; y < d.height; ++y) {
    const uint8_t* a = s.Row(std::max(y - 1, 0));
    const uint8_t* b = s.Row(y);
    const uint8_t* c = s.Row(std::min(y + 1, s.height - 1));
    for (int i = 0; i < n; ++i) v[i] = pick(pick(a[i], b[i]), c[i]);
    // The spare pixels depend on this row's vertical result, so they are refilled after the
    // vertical pass and before the horizontal one.
    std::memcpy(v - ch, v, ch);
    std::memcpy(v + n, v + n - ch, ch);
    uint8_t* out = d.Row(y);
    for (int i = 0; i < n; ++i) out[i] = pick(pick(v[i - ch], v[i]), v[i + ch]);
  }
}

// Every pass widens the reach by one pixel, so n iterations equal one (2n + 1) square window:
// three passes cover 7 x 7. A count below 1 leaves the target untouched.
void MinMax(IplImage* src, IplImage* dst, int iterations, bool takeMax) {
  Plane s, d;
  if (!SamePlanes(src, dst, s, d) || iterations < 1) return;
  const auto pickMax = [](uint8_t x, uint8_t y) { return std::max(x, y); };
  const auto pickMin = [](uint8_t x, uint8_t y) { return std::min(x, y); };
  std::vector<uint8_t> copy;
  for (int it = 0; it < iterations; ++it) {
    // The first pass reads the source; later passes read the previous result from the target, and
    // so always go through the copy below.
    Plane source = it == 0 ? s : d;
    // Rows are read after the rows above them were written: filtering in
    // place works on a copy of the source.
    if (source.base == d.base) {
      const int n = source.width * source.channels;
      copy.resize(static_cast<size_t>(n) * source.height);
      for (int y = 0; y < source.height; ++y) std::memcpy(copy.data() + static_cast<size_t>(y) * n, source.Row(y), n);
      source.base = copy.data();
      // The copy is packed, so the step has to change together with the base.
      source.step = n;
    }
    if (takeMax) MinMax3x3(source, d, pickMax);
    else MinMax3x3(source, d, pickMin);
  }
}

}  // namespace

void iplBlur(IplImage* src, IplImage* dst, int nCols, int nRows, int anchorX, int anchorY) {
  Plane s, d;
  if (nCols < 1 || nRows < 1 || anchorX < 0 || anchorX >= nCols || anchorY < 0 || anchorY >= nRows) return;
  if (!SamePlanes(src, dst, s, d)) return;
  // The padding is exactly the window's reach, so the window of output pixel (x, y) starts at
  // padded pixel (x, y) and later indexing needs no offset. Five columns with anchorX = 1 give 1
  // pixel on the left and 3 on the right.
  const Padded p = Pad(s, anchorX, anchorY, nCols - 1 - anchorX, nRows - 1 - anchorY);
  const int ch = p.channels;
  const int n = d.width * ch;
  const int count = nCols * nRows;
  // Holds the vertical sums of nRows bytes for each padded byte column; each output value then
  // adds nCols of them, ch apart to stay in its channel.
  std::vector<int> column(static_cast<size_t>(p.width) * ch);
  for (int y = 0; y < d.height; ++y) {
    std::fill(column.begin(), column.end(), 0);
    for (int ky = 0; ky < nRows; ++ky) {
      const uint8_t* row = p.Row(y + ky);
      for (size_t i = 0; i < column.size(); ++i) column[i] += row[i];
    }
    uint8_t* out = d.Row(y);
    for (int i = 0; i < n; ++i) {
      int sum = 0;
      for (int kx = 0; kx < nCols; ++kx) sum += column[i + kx * ch];
      // Adding half the count rounds to nearest: with nine cells a sum of 13 gives 1 and 14 gives
      // 2. A mean of bytes cannot exceed 255, so no saturation is needed.
      out[i] = static_cast<uint8_t>((sum + count / 2) / count);
    }
  }
}

// The kernel owns its own copy of the values, stored row by row, and must be released with
// iplDeleteConvKernel. The anchor check matters later: iplConvolve2D derives its padding from the
// anchor and needs it inside the kernel.
IplConvKernel* iplCreateConvKernel(int nCols, int nRows, int anchorX, int anchorY, const int* values, int nShiftR) {
  if (nCols < 1 || nRows < 1 || !values || anchorX < 0 || anchorX >= nCols || anchorY < 0 || anchorY >= nRows)
    return nullptr;
  auto* kernel = new (std::nothrow) IplConvKernel{nCols, nRows, anchorX, anchorY, nullptr, nShiftR};
  if (!kernel) return nullptr;
  kernel->values = new (std::nothrow) int[static_cast<size_t>(nCols) * nRows];
  if (!kernel->values) {
    delete kernel;
    return nullptr;
  }
  std::memcpy(kernel->values, values, sizeof(int) * nCols * nRows);
  return kernel;
}

void iplDeleteConvKernel(IplConvKernel* kernel) {
  if (!kernel) return;
  delete[] kernel->values;
  delete kernel;
}

void iplConvolve2D(IplImage* src, IplImage* dst, IplConvKernel** kernel, int nKernels, int combineMethod) {
  Plane s, d;
  if (!kernel || nKernels < 1 || !SamePlanes(src, dst, s, d)) return;
  // Each side takes the largest reach of all kernels, so one padded copy serves them all. A 3 x 3
  // kernel anchored at its centre and a centred column of five need 1 pixel left and right, 2
  // above and below.
  int left = 0, top = 0, right = 0, bottom = 0;
  for (int i = 0; i < nKernels; ++i) {
    if (!kernel[i]) return;
    left = std::max(left, kernel[i]->anchorX);
    top = std::max(top, kernel[i]->anchorY);
    right = std::max(right, kernel[i]->nCols - 1 - kernel[i]->anchorX);
    bottom = std::max(bottom, kernel[i]->nRows - 1 - kernel[i]->anchorY);
  }
  const Padded p = Pad(s, left, top, right, bottom);
  // For a single kernel the sum, maximum and minimum are all the kernel's own result, so only the
  // squaring methods need the slower path.
  if (nKernels == 1 && combineMethod != IPL_SUMSQ && combineMethod != IPL_SUMSQROOT) {
    const IplConvKernel& kk = *kernel[0];
    // The sum's shift drops the low bits (rounds down), as below.
    CorrelateInto(p, d, kk.nCols, kk.nRows, kk.anchorX, kk.anchorY, kk.values, std::max(kk.nShiftR, 0), false);
    return;
  }
  const int n = d.width * d.channels;
  // Doubles leave room for squares: a sum of 50000 squared is already beyond a 32-bit int.
  std::vector<double> combined(static_cast<size_t>(n) * d.height, 0.0);
  std::vector<int> sums;
  for (int k = 0; k < nKernels; ++k) {
    const IplConvKernel& kk = *kernel[k];
    Correlate(p, d, kk.nCols, kk.nRows, kk.anchorX, kk.anchorY, kk.values, sums);
    for (size_t i = 0; i < combined.size(); ++i) {
      // Each kernel is shifted before combining, so low bits are lost per kernel: two sums of 3
      // with shift 1 add up to 2, not 3.
      const double v = static_cast<double>(sums[i] >> std::max(kk.nShiftR, 0));
      switch (combineMethod) {
        case IPL_SUMSQ:
        case IPL_SUMSQROOT: combined[i] += v * v; break;
        // The first kernel seeds the value, because the initial 0 would otherwise beat negative
        // results here and positive ones in the minimum.
        case IPL_MAX: combined[i] = k == 0 ? v : std::max(combined[i], v); break;
        case IPL_MIN: combined[i] = k == 0 ? v : std::min(combined[i], v); break;
        default: combined[i] += v; break;
      }
    }
  }
  for (int y = 0; y < d.height; ++y) {
    uint8_t* out = d.Row(y);
    const double* in = combined.data() + static_cast<size_t>(y) * n;
    for (int i = 0; i < n; ++i) {
      const double v = combineMethod == IPL_SUMSQROOT ? std::sqrt(in[i]) : in[i];
      // The upper bound comes first because converting a double too large for int is undefined.
      // The conversion drops the fraction, so a root of 1.41 is stored as 1.
      out[i] = Saturate(static_cast<int>(std::min(v, 1e9)));
    }
  }
}

int iplFixedFilter(IplImage* src, IplImage* dst, IplFilter filter) {
  // The V tables take right minus left, the H tables upper minus lower. A vertical edge from 10 to
  // 20 gives 30 with prewittV; the opposite edge gives -30, which saturates to 0.
  static const int prewittV[] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
  static const int prewittH[] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
  static const int sobelV[] = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
  static const int sobelH[] = {1, 2, 1, 0, 0, 0, -1, -2, -1};
  // The weights add up to 0, as in laplace5 and both hipass tables, so flat areas become black.
  static const int laplace3[] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
  static const int laplace5[] = {-1, -3, -4, -3, -1, -3, 0, 6, 0, -3, -4, 6, 20, 6, -4,
                                 -3, 0, 6, 0, -3, -1, -3, -4, -3, -1};
  // Weights and shift belong together: these add up to 16 for shift 4, and gauss5 to 256 for shift
  // 8, which keeps the brightness of flat areas.
  static const int gauss3[] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
  static const int gauss5[] = {1, 4, 6, 4, 1, 4, 16, 24, 16, 4, 6, 24, 36, 24, 6, 4, 16, 24, 16, 4, 1, 4, 6, 4, 1};
  static const int hipass3[] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
  static const int hipass5[] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 24,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The weights add up to 8 and the shift is 3, so a flat area of 100 gives 800 >> 3 = 100 and
  // only differences are amplified.
  static const int sharpen3[] = {-1, -1, -1, -1, 16, -1, -1, -1, -1};
  const int* values = nullptr;
  int size = 3, shift = 0;
  switch (filter) {
    case IPL_PREWITT_3x3_V: values = prewittV; break;
    case IPL_PREWITT_3x3_H: values = prewittH; break;
    case IPL_SOBEL_3x3_V: values = sobelV; break;
    case IPL_SOBEL_3x3_H: values = sobelH; break;
    case IPL_LAPLACIAN_3x3: values = laplace3; break;
    // The size must be set with a 5 x 5 table, or only its first nine values would be used, as a 3
    // x 3 kernel.
    case IPL_LAPLACIAN_5x5: values = laplace5, size = 5; break;
    case IPL_GAUSSIAN_3x3: values = gauss3, shift = 4; break;
    case IPL_GAUSSIAN_5x5: values = gauss5, size = 5, shift = 8; break;
    case IPL_HIPASS_3x3: values = hipass3; break;
    case IPL_HIPASS_5x5: values = hipass5, size = 5; break;
    case IPL_SHARPEN_3x3: values = sharpen3, shift = 3; break;
    default: return -1;
  }
  Plane s, d;
  if (!SamePlanes(src, dst, s, d)) return -1;
  const int half = size / 2;
  const Padded p = Pad(s, half, half, half, half);
  CorrelateInto(p, d, size, size, half, half, values, shift, true);
  return 0;
}

void iplErode(IplImage* src, IplImage* dst, int nIterations) { MinMax(src, dst, nIterations, false); }

void iplDilate(IplImage* src, IplImage* dst, int nIterations) { MinMax(src, dst, nIterations, true); }
