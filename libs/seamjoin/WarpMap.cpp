/*
 * Computes, for a warped pixel, the source position to sample. The constructor derives the focal
 * length, tilt, column range and distortion once; Map then only reads them, undoing the crop and
 * the distortion before it projects.
 */
#include "libs/seamjoin/WarpMap.h"

#include <algorithm>
#include <cmath>

namespace seamjoin {

WarpMap::WarpMap(const WarpInputs& in)
    : f_(FocalLengthPixels(in.focalLengthMm, in.width, in.height, in.frameWidthMm, in.frameHeightMm)),
      cx_(in.width / 2.0),
      y0_(in.horizon * in.height),
      spherical_(in.spherical) {
  // The change of depth per row; a horizon at mid-height makes it 0, so depth stays f_ on every
  // row.
  c_ = (std::min(in.horizon * in.height, in.height - 1.0) - in.height / 2.0) / f_;
  const double f = f_;
  // This is Map's horizontal formula on the horizon row, where depth equals f, without distortion.
  // The centre column would give 0 / 0 and is answered directly.
  const ColumnSpan span = ScanColumns(in.width, cx_, [f](double d) {
    const double s = f * std::sin(std::atan(d / f));
    return s == 0 ? 0.0 : d * d / s;
  });
  distortion_.k = in.distortion * 0.0013333333333333333;
  distortion_.centreX = in.width / 2.0;
  distortion_.centreY = in.height / 2.0;
  // Needs the scanned width, so the scan has to come first.
  distortion_.radius = distortion_.k > 0 ? std::hypot(in.height / 2.0, span.outWidth / 2.0) : span.outWidth / 2.0;
  if (in.crop) {
    xFirst_ = span.xFirst;
    outWidth_ = span.outWidth;
  } else {
    outWidth_ = in.width;
  }
}

void WarpMap::Map(double x, double y, double& sourceX, double& sourceY) const {
  const double depth = f_ + c_ * (y - y0_);
  double dx = x + xFirst_ - cx_;
  double dy = y - y0_;
  if (distortion_.on()) {
    double ox = 0, oy = 0;
    // Distortion works about the photo's centre, while the projection works about the horizon,
    // hence the shift there and back.
    distortion_.Apply(x + xFirst_ - distortion_.centreX, y - distortion_.centreY, ox, oy);
    dx = ox + distortion_.centreX - cx_;
    dy = oy + distortion_.centreY - y0_;
  }
  const double X = (dx / f_) * depth * std::sqrt((dx / depth) * (dx / depth) + 1);
  double Y = 0;
  if (!spherical_) {
    const double q = f_ / std::hypot(X, depth);
    // Amounts to dy * hypot(X, depth) / f_, so rows spread further apart towards the sides.
    Y = q == 0 ? 0 : dy / q;
  } else if (dy != 0) {
    // A dy of 0 would make t 0 and the next line divide by it; Y then stays 0.
    const double t = dy / std::hypot(X, depth);
    Y = std::sqrt(t * t + 1) * dy * dy / (f_ * t);
  }
  sourceX = cx_ + X;
  sourceY = y0_ + Y;
}

}  // namespace seamjoin
