/*
 * Turns a real-valued position into one packed pixel by mixing the pixels around it, four for
 * bilinear and sixteen for bicubic. Two templates do the work, with the channel width supplied by
 * a layout type, and the public functions only pick layout, wrapping and the treatment of blended
 * neighbours. Rows are fetched through the caller's function for each pixel, and no state is kept
 * between calls.
 */
#include "libs/seamjoin/PointSamplers.h"

#include <algorithm>
#include <cmath>

#include "libs/seamjoin/BaseImage.h"

namespace seamjoin {
namespace {

// The two pixel layouts: 8-bit channels with marker 255 for empty, and
// 16-bit channels with 65535.
template <typename Channel, typename Packed>
struct Layout {
  static constexpr int kBytes = 4 * sizeof(Channel);
  static constexpr double kMax = static_cast<Channel>(~Channel{0});
  // Reads the channel low byte first, whatever the byte order of the machine.
  static Channel Get(const uint8_t* pixel, int c) {
    Channel v = 0;
    for (size_t b = 0; b < sizeof(Channel); ++b) v |= static_cast<Channel>(pixel[c * sizeof(Channel) + b] << (8 * b));
    return v;
  }
  // Fractions are cut off, not rounded, and each channel must already lie within 0 to kMax, since
  // converting a double outside that range is undefined.
  static Packed Pack(const double channels[3], Channel marker) {
    Packed v = 0;
    for (int c = 0; c < 3; ++c) v |= static_cast<Packed>(static_cast<Channel>(channels[c])) << (c * 8 * sizeof(Channel));
    return v | static_cast<Packed>(marker) << (3 * 8 * sizeof(Channel));
  }
};
using Narrow = Layout<uint8_t, uint32_t>;
using Wide = Layout<uint16_t, uint64_t>;

const uint8_t* PixelAt(const RowAccess& rows, int x, int y, int bytes) {
  return rows.row(rows.context, y) + static_cast<size_t>(x) * bytes;
}

// Cubic convolution weight for a pixel at distance s: 1 at 0, and 0 at 1 and from 2 on. Halfway
// between pixels the four weights are -0.09375, 0.59375, 0.59375 and -0.09375, which add up to 1.
double Keys(double s) {
  s = std::abs(s);
  if (s < 1) return 1.25 * s * s * s - 2.25 * s * s + 1;
  if (s < 2) return -0.75 * s * s * s + 3.75 * s * s - 6 * s + 3;
  return 0;
}

template <typename L, typename Packed>
Packed Bicubic(double x, double y, const RowAccess& rows, bool wrap) {
  // Written as a negated test so that NaN is turned away too, before it is converted to an
  // integer.
  if (!(x >= 0 && x < rows.width && y >= 0 && y < rows.height)) return ~Packed{0};
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const uint8_t* centre = PixelAt(rows, x0, y0, L::kBytes);
  double wx[4], wy[4];
  for (int i = 0; i < 4; ++i) {
    wx[i] = Keys(i - 1 - fx);
    wy[i] = Keys(i - 1 - fy);
  }
  double sums[3] = {};
  for (int j = 0; j < 4; ++j) {
    const int yy = y0 + j - 1;
    for (int i = 0; i < 4; ++i) {
      int xx = x0 + i - 1;
      // With wrapping, x = 3999.5 in a width of 4000 reads columns 3998, 3999, 0 and 1. Rows do
      // not wrap.
      if (wrap && xx < 0) xx += rows.width;
      if (wrap && xx > rows.width - 1) xx -= rows.width;
      // A neighbour that is empty or off the image is replaced by the centre pixel, so the weights
      // still add up to 1 and the edge does not darken.
      const uint8_t* pixel = centre;
      if (xx >= 0 && xx < rows.width && yy >= 0 && yy < rows.height) {
        const uint8_t* candidate = PixelAt(rows, xx, yy, L::kBytes);
        if (L::Get(candidate, 3) != L::kMax) pixel = candidate;
      }
      const double w = wx[i] * wy[j];
      for (int c = 0; c < 3; ++c) sums[c] += w * L::Get(pixel, c);
    }
  }
  // Negative weights can push a sum past either end next to a sharp edge, and Pack needs it in
  // range.
  for (double& s : sums) s = std::clamp(s, 0.0, L::kMax);
  return L::Pack(sums, L::Get(centre, 3));
}

template <typename L, typename Packed>
Packed Bilinear(double x, double y, const RowAccess& rows, bool wrap, bool onlyEmpty = false) {
  // Wrapping allows positions beyond the last column, where x1 becomes column 0. The last row
  // cannot be a base row in either case, because y0 + 1 is read.
  const int xLimit = wrap ? rows.width : rows.width - 1;
  if (!(x >= 0 && x < xLimit && y >= 0 && y < rows.height - 1)) return ~Packed{0};
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const int x1 = x0 + 1 == rows.width ? 0 : x0 + 1;
  const double fx = x - x0, fy = y - y0;
  const uint8_t* p[4] = {PixelAt(rows, x0, y0, L::kBytes), PixelAt(rows, x1, y0, L::kBytes),
                         PixelAt(rows, x0, y0 + 1, L::kBytes), PixelAt(rows, x1, y0 + 1, L::kBytes)};
  double markerSum = 0;
  bool left[4];
  for (int i = 0; i < 4; ++i) {
    const double marker = L::Get(p[i], 3);
    markerSum += marker;
    // The 8-bit wrap sampler leaves out only empty neighbours; the others
    // also leave out blended ones.
    left[i] = ((wrap || onlyEmpty) && L::kBytes == 4) ? marker == L::kMax : marker != 0;
  }
  // Four empty 8-bit markers add up to 4 * 255 = 1020. The 16-bit limit is looser: four markers of
  // 65280 make 261120 and already count as empty.
  const bool allEmpty = L::kBytes == 4 ? markerSum == 1020 : markerSum > 261119;
  if (allEmpty) return ~Packed{0};
  double result[3];
  for (int c = 0; c < 3; ++c) {
    const double tl = L::Get(p[0], c), tr = L::Get(p[1], c), bl = L::Get(p[2], c), br = L::Get(p[3], c);
    if (markerSum == 0) {
      const double top = tl + fx * (tr - tl), bottom = bl + fx * (br - bl);
      result[c] = top + fy * (bottom - top);
      continue;
    }
    // A left-out pixel hands its weight to its partner in the row, and a row with none left yields
    // to the other. With top left out, top right 100, bottom 60 and 80, fx 0.25 and fy 0.5, the
    // rows give 100 and 65, and the result 82.5 is packed as 82.
    const auto mix = [fx](bool leftOut, bool rightOut, double l, double r, double& out) {
      if (leftOut && rightOut) return false;
      out = leftOut ? r : rightOut ? l : l + fx * (r - l);
      return true;
    };
    double top = 0, bottom = 0;
    const bool hasTop = mix(left[0], left[1], tl, tr, top);
    const bool hasBottom = mix(left[2], left[3], bl, br, bottom);
    result[c] = hasTop && hasBottom ? top + fy * (bottom - top) : hasTop ? top : bottom;
  }
  return L::Pack(result, 0);
}

const uint8_t* ImageRow(const void* context, int y) { return static_cast<const BaseImage*>(context)->GetRow(y); }

}  // namespace

// Keeps a pointer to the image, so the image must outlive the RowAccess.
RowAccess RowsOf(const BaseImage& image) { return {ImageRow, &image, image.width(), image.height()}; }

// The caller must choose the 8-bit or 16-bit sampler that fits the rows; the pixel size is not
// checked here.
uint32_t SampleBilinear(double x, double y, const RowAccess& r) { return Bilinear<Narrow, uint32_t>(x, y, r, false); }
uint64_t SampleBilinear16(double x, double y, const RowAccess& r) { return Bilinear<Wide, uint64_t>(x, y, r, false); }
uint32_t SampleBilinearSkippingEmpty(double x, double y, const RowAccess& r) {
  return Bilinear<Narrow, uint32_t>(x, y, r, false, true);
}
uint32_t SampleBilinearWrap(double x, double y, const RowAccess& r) { return Bilinear<Narrow, uint32_t>(x, y, r, true); }
uint64_t SampleBilinearWrap16(double x, double y, const RowAccess& r) { return Bilinear<Wide, uint64_t>(x, y, r, true); }
uint32_t SampleBicubic(double x, double y, const RowAccess& r) { return Bicubic<Narrow, uint32_t>(x, y, r, false); }
uint64_t SampleBicubic16(double x, double y, const RowAccess& r) { return Bicubic<Wide, uint64_t>(x, y, r, false); }
uint32_t SampleBicubicWrap(double x, double y, const RowAccess& r) { return Bicubic<Narrow, uint32_t>(x, y, r, true); }
uint64_t SampleBicubicWrap16(double x, double y, const RowAccess& r) { return Bicubic<Wide, uint64_t>(x, y, r, true); }

}  // namespace seamjoin
