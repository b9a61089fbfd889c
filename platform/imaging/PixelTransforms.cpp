/*
 * Converts 8-bit pixels to HSV or L*u*v* and resamples pictures by scale factors or an affine
 * matrix. The colour conversions share one loop that checks the geometry, sorts out the channel
 * order and hands each pixel to a lambda. The two geometric operations walk the destination,
 * compute a source point for each pixel and let Sample interpolate there channel by channel.
 * Results are worked out in double and rounded to bytes at the end. Nothing is kept between calls,
 * and a refused call leaves the destination untouched.
 */
#include "platform/imaging/PixelTransforms.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace imgprim {
namespace {

// The sizes are tested for being positive before they are cast to size_t, where a negative one
// would become huge. Steps are in bytes and may include padding: 10 pixels of 3 channels need at
// least 30.
bool Fits(const uint8_t* src, std::size_t srcStep, const uint8_t* dst, std::size_t dstStep, int width, int height,
          int srcChannels, int dstChannels) {
  return src != nullptr && dst != nullptr && width > 0 && height > 0 &&
         srcStep >= static_cast<std::size_t>(width) * srcChannels &&
         dstStep >= static_cast<std::size_t>(width) * dstChannels;
}

// Rounds half up; the clamp comes first, so the value is never negative.
uint8_t PixelTransformsSaturate(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

// The convert callback receives red, green and blue in that order whatever the source layout, and
// writes three bytes to out.
template <typename Convert>
bool ForEachRgb(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
                int width, int height, Convert convert) {
  if (!Fits(src, srcStep, dst, dstStep, width, height, 3, 3)) {
    return false;
  }
  // Green is in the middle either way; red and blue sit at 0 and 2 or the reverse, so b is 2 - r.
  const int r = order == ChannelOrder::Rgb ? 0 : 2;
  const int b = 2 - r;
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + y * srcStep;
    uint8_t* out = dst + y * dstStep;
    for (int x = 0; x < width; ++x, in += 3, out += 3) {
      convert(in[r], in[1], in[b], out);
    }
  }
  return true;
}

// Undoes the sRGB transfer curve, giving linear light in 0..1. Codes 0 to 10 fall on the straight
// part (10 / 255 = 0.039), 11 and above on the power curve.
double Linearise(uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Halfway between two pixels the four weights are -0.0625, 0.5625, 0.5625 and -0.0625, which add
// up to 1.
double CubicWeight(double t) {
  // Catmull-Rom (a = -0.5).
  t = std::fabs(t);
  if (t < 1) {
    return (1.5 * t - 2.5) * t * t + 1;
  }
  if (t < 2) {
    return ((-0.5 * t + 2.5) * t - 4) * t + 2;
  }
  return 0;
}

// One sample of channel c at the source point (sx, sy), borders repeated.
double Sample(const uint8_t* src, std::size_t step, int width, int height, int channels, int c, double sx, double sy,
              Interpolation interpolation) {
  // Clamping here lets the kernels below ask for neighbours outside the picture without bounds
  // checks of their own.
  auto at = [&](int x, int y) {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return static_cast<double>(src[y * step + static_cast<std::size_t>(x) * channels + c]);
  };
  switch (interpolation) {
    case Interpolation::Nearest:
      return at(static_cast<int>(std::floor(sx + 0.5)), static_cast<int>(std::floor(sy + 0.5)));
    case Interpolation::Linear: {
      // floor, not a cast, because points left of the first centre are negative: -0.25 gives x0 =
      // -1 and fx = 0.75, and both neighbours clamp to column 0.
      const int x0 = static_cast<int>(std::floor(sx));
      const int y0 = static_cast<int>(std::floor(sy));
      const double fx = sx - x0;
      const double fy = sy - y0;
      return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
             (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
    }
    case Interpolation::Cubic: {
      const int x0 = static_cast<int>(std::floor(sx));
      const int y0 = static_cast<int>(std::floor(sy));
      double sum = 0;
      for (int j = -1; j <= 2; ++j) {
        const double wy = CubicWeight(sy - (y0 + j));
        double row = 0;
        for (int i = -1; i <= 2; ++i) {
          row += CubicWeight(sx - (x0 + i)) * at(x0 + i, y0 + j);
        }
        sum += wy * row;
      }
      // Negative weights can carry the sum below 0 or above 255 near sharp edges; the callers
      // saturate it.
      return sum;
    }
  }
  return 0;
}

}  // namespace

bool RgbToHsv(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
              int width, int height) {
  return ForEachRgb(src, srcStep, order, dst, dstStep, width, height, [](int r, int g, int b, uint8_t* out) {
    const int v = std::max({r, g, b});
    const int delta = v - std::min({r, g, b});
    double hue = 0;
    // A grey pixel skips the division by zero and keeps hue 0.
    if (delta != 0) {
      if (v == r) {
        hue = 60.0 * (g - b) / delta;
      } else if (v == g) {
        hue = 120.0 + 60.0 * (b - r) / delta;
      } else {
        hue = 240.0 + 60.0 * (r - g) / delta;
      }
      // Only the red branch can go negative. Magenta (255, 0, 255) gives -60, becomes 300 degrees
      // and is stored as 213.
      if (hue < 0) {
        hue += 360.0;
      }
    }
    out[0] = PixelTransformsSaturate(hue * 255.0 / 360.0);
    out[1] = v == 0 ? 0 : PixelTransformsSaturate(255.0 * delta / v);
    out[2] = static_cast<uint8_t>(v);
  });
}

bool RgbToLuv(const uint8_t* src, std::size_t srcStep, ChannelOrder order, uint8_t* dst, std::size_t dstStep,
              int width, int height) {
  constexpr double kWhiteU = 0.19783982482140777;  // 4 Xn / (Xn + 15 Yn + 3 Zn), D65
  constexpr double kWhiteV = 0.46833630293240974;
  return ForEachRgb(src, srcStep, order, dst, dstStep, width, height, [&](int r8, int g8, int b8, uint8_t* out) {
    const double r = Linearise(static_cast<uint8_t>(r8));
    const double g = Linearise(static_cast<uint8_t>(g8));
    const double b = Linearise(static_cast<uint8_t>(b8));
    const double x = 0.412453 * r + 0.357580 * g + 0.180423 * b;
    const double y = 0.212671 * r + 0.715160 * g + 0.072169 * b;
    const double z = 0.019334 * r + 0.119193 * g + 0.950227 * b;
    // The cube root serves all but very dark pixels; below the threshold L is linear in Y, so
    // black gives exactly 0.
    const double l = y > 0.008856 ? 116.0 * std::cbrt(y) - 16.0 : 903.3 * y;
    const double denominator = x + 15.0 * y + 3.0 * z;
    double u = 0;
    double v = 0;
    // Black has a zero denominator. Its u and v stay 0 and are stored as 97 and 139, the same
    // codes as for white.
    if (denominator > 0) {
      u = 13.0 * l * (4.0 * x / denominator - kWhiteU);
      v = 13.0 * l * (9.0 * y / denominator - kWhiteV);
    }
    out[0] = PixelTransformsSaturate(l * 255.0 / 100.0);
    out[1] = PixelTransformsSaturate((u + 134.0) * 255.0 / 354.0);
    out[2] = PixelTransformsSaturate((v + 140.0) * 255.0 / 256.0);
  });
}

bool Resize(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, int channels, uint8_t* dst,
            std::size_t dstStep, int dstWidth, int dstHeight, double xFactor, double yFactor,
            Interpolation interpolation) {
  // Fits takes a pair of pictures, so each one is checked against itself with its own size.
  // Writing !(factor > 0) also refuses NaN.
  if (channels < 1 || channels > 4 || !Fits(src, srcStep, src, srcStep, srcWidth, srcHeight, channels, channels) ||
      !Fits(dst, dstStep, dst, dstStep, dstWidth, dstHeight, channels, channels) || !(xFactor > 0) ||
      !(yFactor > 0)) {
    return false;
  }
  for (int y = 0; y < dstHeight; ++y) {
    // With a factor of 2, rows 0 and 1 sample at -0.25 and 0.25; with 0.5, row 0 samples at 0.5,
    // midway between two source rows.
    const double sy = (y + 0.5) / yFactor - 0.5;
    uint8_t* out = dst + y * dstStep;
    for (int x = 0; x < dstWidth; ++x) {
      const double sx = (x + 0.5) / xFactor - 0.5;
      for (int c = 0; c < channels; ++c) {
        // The source is still being read while the destination fills, so the two buffers must not
        // overlap.
        out[x * channels + c] = PixelTransformsSaturate(Sample(src, srcStep, srcWidth, srcHeight, channels, c, sx, sy, interpolation));
      }
    }
  }
  return true;
}

bool WarpAffine(const uint8_t* src, std::size_t srcStep, int srcWidth, int srcHeight, int channels, uint8_t* dst,
                std::size_t dstStep, int dstWidth, int dstHeight, const double m[6], Interpolation interpolation) {
  if (channels < 1 || channels > 4 || !Fits(src, srcStep, src, srcStep, srcWidth, srcHeight, channels, channels) ||
      !Fits(dst, dstStep, dst, dstStep, dstWidth, dstHeight, channels, channels)) {
    return false;
  }
  const double det = m[0] * m[4] - m[1] * m[3];
  // The finite test is needed because a NaN determinant would pass the comparison with 1e-12.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) {
    return false;
  }
  // The inverse maps a destination pixel back to its source point.
  const double i0 = m[4] / det;
  const double i1 = -m[1] / det;
  const double i3 = -m[3] / det;
  const double i4 = m[0] / det;
  // The inverse shift is the forward one taken back through the inverse matrix. For scale 2 and
  // shift 10 in x, i0 is 0.5 and i2 is -5, so destination 10 returns to source 0.
  const double i2 = -(i0 * m[2] + i1 * m[5]);
  const double i5 = -(i3 * m[2] + i4 * m[5]);
  for (int y = 0; y < dstHeight; ++y) {
    uint8_t* out = dst + y * dstStep;
    for (int x = 0; x < dstWidth; ++x) {
      const double sx = i0 * x + i1 * y + i2;
      const double sy = i3 * x + i4 * y + i5;
      // Whole coordinates are pixel centres, so the picture reaches half a pixel beyond the outer
      // ones: width 4 accepts -0.5 to 3.5. Skipped pixels are not written, so the caller fills the
      // background beforehand.
      if (sx < -0.5 || sy < -0.5 || sx > srcWidth - 0.5 || sy > srcHeight - 0.5) {
        continue;
      }
      for (int c = 0; c < channels; ++c) {
        out[x * channels + c] = PixelTransformsSaturate(Sample(src, srcStep, srcWidth, srcHeight, channels, c, sx, sy, interpolation));
      }
    }
  }
  return true;
}

}  // namespace imgprim
