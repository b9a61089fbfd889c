#include "imaging/redeye/CRednessFilter.h"

#include <cmath>

double CRednessFilter::Redness(const BYTE* pixel) {
  const double b = pixel[0], g = pixel[1], r = pixel[2];
  return std::log(r * r / (b * b + g * g + 1) + 1);
}

double CRednessFilter::PixelResponse(const BYTE* pixel, int, int) {
  // Scales the largest value (pure red) to 255 + 1/2.
  return 69.24936196267025 * Redness(pixel);
}
