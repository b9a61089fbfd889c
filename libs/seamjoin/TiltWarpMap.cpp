/*
 * Computes, for a pixel of the warped picture, the point of the source photo it comes from. The
 * constructor derives focal length in pixels, tilt, output columns and distortion once; Map then
 * uses them per pixel without changing the object. The extra values are stored for the caller and
 * play no part in Map.
 */
#include "libs/seamjoin/TiltWarpMap.h"

#include <algorithm>
#include <cmath>

#include "libs/seamjoin/LookupTables.h"

namespace seamjoin {

TiltWarpMap::TiltWarpMap(const WarpInputs& in, double /*rollAngle*/, const TiltExtras* extras)
    : f_(FocalLengthPixels(in.focalLengthMm, in.width, in.height, std::max(in.frameWidthMm, 1),
                           std::max(in.frameHeightMm, 1))),
      cx_(in.width / 2.0),
      y0_(in.horizon * in.height),
      halfHeight_(in.height / 2.0),
      spherical_(in.spherical) {
  // The tilt follows from how far the horizon lies off the middle: height 3000, horizon 0.4 and f_
  // 3000 give atan((1800 - 1500) / 3000), about 5.7 degrees. A horizon of 0.5 gives 0 and turns
  // the tilt step in Map off.
  tau_ = std::atan((std::min((1 - in.horizon) * in.height, in.height - 1.0) - in.height / 2.0) / f_);
  tanTau_ = std::tan(tau_);
  j_ = tanTau_ / f_;
  f2_ = f_ * f_;
  const double f = f_, tau = tau_;
  const double theta = std::atan(tanTau_ / f2_);
  const ColumnSpan span = ScanColumns(in.width, cx_, [f, tau, theta](double d) {
    double v = f * std::tan(d / f);
    if (std::cos(theta - tau) != 0) v = v * std::cos(theta) / std::cos(theta - tau);
    return v;
  });
  distortion_.k = in.distortion * 0.0013333333333333333;
  distortion_.centreX = cx_;
  distortion_.centreY = in.height / 2.0;
  // Depends on the span scanned above. For height 3000 and output width 4000 the radius is 2500,
  // the half diagonal, with a positive k and otherwise 2000.
  distortion_.radius = distortion_.k > 0 ? std::hypot(in.height / 2.0, span.outWidth / 2.0) : span.outWidth / 2.0;
  if (in.crop) {
    xFirst_ = span.xFirst;
    outWidth_ = span.outWidth;
  } else {
    outWidth_ = in.width;
  }
  // The field angle is a divisor below, so an angle of 0 leaves the extras at zero.
  if (extras && extras->fieldAngleDegrees != 0) {
    const double radians = extras->fieldAngleDegrees * 0.017453292519943295;
    extras_.scaleP = in.width / extras->fieldAngleDegrees * extras->p;
    extras_.scaleQ = in.width / extras->fieldAngleDegrees * extras->q;
    extras_.fieldRadians = radians;
    extras_.r = extras->r;
    extras_.m = std::max(in.width, in.height) / radians;
    // The angle is capped just below a quarter turn, where the tangent would grow without bound.
    extras_.edgeFactor = std::tan(std::min(cx_ / extras_.m, 1.5706963267948966)) * extras_.m / cx_;
  }
}

void TiltWarpMap::Map(double x, double y, double& sourceX, double& sourceY) const {
  double dx = x - cx_ + xFirst_;
  double dy = y - y0_;
  if (distortion_.on()) {
    double ox = 0, oy = 0;
    distortion_.Apply(x + xFirst_ - cx_, y - distortion_.centreY, ox, oy);
    dx = ox;
    // Distortion works around the picture's middle, the projection around the horizon row, so the
    // result is moved from one origin to the other.
    dy = oy + distortion_.centreY - y0_;
  }
  double X = f_ * std::tan(dx / f_);
  double t = dy / f_;
  if (spherical_) t = std::tan(t);
  const double Y = std::sqrt(X * X + f2_) * t;
  if (TiltOn()) {
    // The clamp keeps the table index in range. The cosine loses the sign of the angle, which is
    // restored below.
    const double ratio = std::clamp(f_ / std::sqrt(f2_ + (Y + j_) * (Y + j_)), 0.0, 1.0);
    double a = ArcCosTable()[static_cast<int>(ratio * kArcCosSteps + 0.5)];
    if (Y + j_ < 0) a = -a;
    if (std::cos(a - tau_) != 0) X = std::cos(a) * X / std::cos(a - tau_);
  }
  const double n = tanTau_ * Y + f_;
  sourceX = X + cx_;
  // The horizon row maps to itself: in the example above, Y = 0 gives 1500 - 300 = 1200, which is
  // 0.4 * 3000. A zero divisor falls back to the middle row.
  sourceY = n == 0 ? halfHeight_ : (Y * f_ - tanTau_ * f2_) / n + halfHeight_;
}

}  // namespace seamjoin
