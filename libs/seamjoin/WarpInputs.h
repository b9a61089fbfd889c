#pragma once
// What both warp coordinate maps are made from, and the steps they share:
// the focal length in pixels, the scan for the columns that have a source,
// and the radial distortion of a point.

#include <cstdint>
#include <functional>

namespace seamjoin {

struct WarpInputs {
  int width = 0;   // source photo, pixels
  int height = 0;
  int frameWidthMm = 36;
  int frameHeightMm = 24;
  double focalLengthMm = 40.0;
  double horizon = 0.5;  // fraction of the height
  int16_t distortion = 0;  // 0 none; the lens search tries 0 down to -100
  bool spherical = false;
  bool crop = true;
};

// The focal length in pixels for a frame of the given size (mm), whose
// diagonal counts as at least 1 mm.
double FocalLengthPixels(double focalLengthMm, int width, int height, double frameWidthMm, double frameHeightMm);

// The source columns a warp reaches: the first warped column with a source
// and the warped width, from the source offset of each column.
struct ColumnSpan {
  int xFirst = 0;
  int outWidth = 0;
};
ColumnSpan ScanColumns(int width, double cx, const std::function<double(double d)>& sourceOffset);

// The radial distortion of both maps about (centreX, centreY).
struct RadialDistortion {
  double k = 0;       // distortion / 750
  double radius = 1;  // the radius that maps onto itself
  double centreX = 0;
  double centreY = 0;
  bool on() const { return k != 0; }
  // The distorted offset of (ex, ey) from the centre.
  void Apply(double ex, double ey, double& outX, double& outY) const;
};

}  // namespace seamjoin
