/*
 * Supplies the arithmetic that a warp map sets up with, plus the distortion it applies per point;
 * nothing here keeps state between calls.
 */
#include "libs/seamjoin/WarpInputs.h"

#include <algorithm>
#include <cmath>

namespace seamjoin {

double FocalLengthPixels(double focalLengthMm, int width, int height, double frameWidthMm, double frameHeightMm) {
  const double diagonal = std::max(1.0, std::hypot(frameWidthMm, frameHeightMm));
  // The ratio of the pixel diagonal to the frame diagonal scales the lens: 40 mm on a 36 x 24
  // frame and a 6000 x 4000 photo gives about 6667 pixels.
  return focalLengthMm * std::hypot(static_cast<double>(width), static_cast<double>(height)) / diagonal;
}

ColumnSpan ScanColumns(int width, double cx, const std::function<double(double d)>& sourceOffset) {
  int first = -1, last = -1;
  for (int i = 0; i < width; ++i) {
    const double source = cx + sourceOffset(i - cx);
    if (first < 0 && source >= 0) first = i;
    if (source < width) last = i;
  }
  ColumnSpan span;
  // When no usable range is found, the full width stands in for it.
  if (first < 0 || last < first) return {0, width};
  span.xFirst = first;
  span.outWidth = last - first + 1;
  if (span.outWidth > width) span = {0, width};
  // Columns 10 to 89 of 100 give a width of 80 and a first column of 9.
  if (span.xFirst > 0) --span.xFirst;
  return span;
}

void RadialDistortion::Apply(double ex, double ey, double& outX, double& outY) const {
  const double rho = std::hypot(ex, ey);
  // At the centre there is no direction to divide out; any unit value works, as the distorted
  // radius is 0 there.
  const double ux = rho == 0 ? 1.0 : ex / rho;
  const double uy = rho == 0 ? 1.0 : ey / rho;
  const double r = rho / radius;
  // At r = 1 the factor is 1 for every k. With k = -0.1, r = 0.5 becomes 0.5375.
  const double distorted = (k * r * r + (1 - k)) * r * radius;
  outX = ux * distorted;
  outY = uy * distorted;
}

}  // namespace seamjoin
