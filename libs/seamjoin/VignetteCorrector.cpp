/*
 * Brightens or darkens one pixel according to its distance from the photo's centre. The
 * constructor fixes the geometry and fills one tone table, 8-bit or 16-bit, and that choice
 * decides which of Apply and Apply16 has an effect. Both unpack the pixel, get a signed percentage
 * from Correction and let the shared template Correct do the work in HSV, then pack the channels
 * again with the top one untouched. After construction nothing changes, so calls do not depend on
 * each other.
 */
#include "libs/seamjoin/VignetteCorrector.h"

#include <algorithm>
#include <cmath>

#include "libs/seamjoin/ToneTables.h"

namespace seamjoin {
namespace {

constexpr int kContrast = 40;
constexpr double kGamma = 0.6;

// The correction of one pixel's colour on a channel scale of `top`.
template <typename T, typename Table>
void Correct(T channels[3], double c, double top, const Table& table) {
  // The channels arrive in blue, green, red order, so they are passed on reversed and put back in
  // that order below.
  double h = 0, s = 0, v = 0;
  RgbToHsv(channels[2] / top, channels[1] / top, channels[0] / top, h, s, v);
  if (c >= 0) {
    // Each value moves c percent of the way to its limit: with c = 50, s = 0.6 becomes 0.3 and v =
    // 0.4 becomes 0.7. Because v closes in on 1 without passing it, the cast back to T cannot
    // overflow.
    s = s * (100 - c) / 100;
    v = v + c * (1 - v) / 100;
  } else {
    v = v * (c + 100) / 100;
  }
  double r = 0, g = 0, b = 0;
  HsvToRgb(h, s, v, r, g, b);
  const double rgb[3] = {b, g, r};
  for (int i = 0; i < 3; ++i) channels[i] = static_cast<T>(rgb[i] * top + 0.5);
  if (c >= 0) {
    const int64_t qMax = static_cast<int64_t>(top);
    // The weight of the tone curve, from 0 to top: c = 50 on the 8-bit scale gives 127, so a
    // channel becomes (127 * curve + 128 * channel) / 255. The sum is 64-bit because two 16-bit
    // factors can exceed 32 bits.
    const int64_t q = std::min<int64_t>(static_cast<int64_t>(c * (top / 100)), qMax);
    for (int i = 0; i < 3; ++i)
      channels[i] = static_cast<T>((q * table[channels[i]] + (qMax - q) * channels[i]) / qMax);
  }
}

}  // namespace

void RgbToHsv(double red, double green, double blue, double& hue, double& saturation, double& value) {
  const double high = std::max({red, green, blue});
  const double low = std::min({red, green, blue});
  const double delta = high - low;
  value = high;
  // Black has no saturation, and the test avoids dividing by zero.
  saturation = high == 0 ? 0 : delta / high;
  if (delta == 0) {
    hue = 0;
    return;
  }
  if (red == high)
    hue = 60 * ((green - blue) / delta);
  else if (green == high)
    hue = 60 * (2 + (blue - red) / delta);
  else
    hue = 60 * (4 + (red - green) / delta);
  // Red as the highest channel with more blue than green gives a negative angle: (1, 0, 0.5)
  // yields -30, stored as 330.
  if (hue < 0) hue += 360;
}

void HsvToRgb(double hue, double saturation, double value, double& red, double& green, double& blue) {
  if (saturation == 0) {
    red = green = blue = value;
    return;
  }
  if (hue >= 360) hue = 0;
  // The hue circle has six sectors of 60 degrees, and f is the position within one. Hue 90 at full
  // saturation and value is sector 1 with f = 0.5, which gives (0.5, 1, 0).
  const int sector = static_cast<int>(std::floor(hue / 60));
  const double f = hue / 60 - sector;
  const double p = value * (1 - saturation);
  const double q = value * (1 - saturation * f);
  const double t = value * (1 - saturation * (1 - f));
  switch (sector) {
    case 0: red = value, green = t, blue = p; break;
    case 1: red = q, green = value, blue = p; break;
    case 2: red = p, green = value, blue = t; break;
    case 3: red = p, green = q, blue = value; break;
    case 4: red = t, green = p, blue = value; break;
    default: red = value, green = p, blue = q; break;
  }
}

VignetteCorrector::VignetteCorrector(int width, int height, double strength, double mix, bool sixteenBit)
    : centreX_(width / 2.0), centreY_(height / 2), strength_(strength), mix_(mix) {
  halfDiagonal_ = std::hypot(centreX_, centreY_);
  if (sixteenBit) {
    table16_.resize(65536);
    BuildToneTable16(table16_.data(), kContrast, 0, kGamma);
  } else {
    table8_.resize(256);
    BuildToneTable(table8_.data(), kContrast, 0, kGamma);
  }
}

double VignetteCorrector::Correction(double x, double y) const {
  // Distance is counted in half diagonals; an empty photo would divide by zero and counts as 0.
  const double r = halfDiagonal_ > 0 ? std::hypot(x - centreX_, y - centreY_) / halfDiagonal_ : 0;
  // The mix weighs a linear rise against a fourth power that stays flat near the centre. Strength
  // 80, mix 0.5 and r = 0.5 give 80 * (0.25 + 0.03125) = 22.5. Correct relies on the clamp, as it
  // treats the result as a percentage.
  return std::clamp(strength_ * (mix_ * r + (1 - mix_) * r * r * r * r), -100.0, 100.0);
}

uint32_t VignetteCorrector::Apply(uint32_t pixel, double x, double y) const {
  // A top byte of 255 passes the pixel through, as does a corrector built for 16-bit photos, whose
  // 8-bit table is empty.
  if ((pixel >> 24) == 255 || table8_.empty()) return pixel;
  uint8_t channels[3] = {static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 8),
                         static_cast<uint8_t>(pixel >> 16)};
  Correct(channels, Correction(x, y), 255.0, table8_);
  return (pixel & 0xFF000000u) | channels[0] | channels[1] << 8 | static_cast<uint32_t>(channels[2]) << 16;
}

uint64_t VignetteCorrector::Apply16(uint64_t pixel, double x, double y) const {
  if ((pixel >> 48) == 65535 || table16_.empty()) return pixel;
  uint16_t channels[3] = {static_cast<uint16_t>(pixel), static_cast<uint16_t>(pixel >> 16),
                          static_cast<uint16_t>(pixel >> 32)};
  Correct(channels, Correction(x, y), 65535.0, table16_);
  // The upper channels are widened before the shift, since shifting a promoted int by 32 is
  // undefined.
  return (pixel & 0xFFFF000000000000ull) | channels[0] | static_cast<uint64_t>(channels[1]) << 16 |
         static_cast<uint64_t>(channels[2]) << 32;
}

}  // namespace seamjoin
