#pragma once
// The second warp's coordinate map: like the cylinder map, and it also
// turns the view about the horizontal axis when the horizon lies off the
// photo's middle.

#include "libs/seamjoin/WarpInputs.h"

namespace seamjoin {

struct TiltExtras {
  double fieldAngleDegrees = 0;
  double p = 0, q = 0, r = 0;
};

class TiltWarpMap {
 public:
  // The lookup tables must be built (InitPano does).
  TiltWarpMap(const WarpInputs& inputs, double rollAngle, const TiltExtras* extras);

  void Map(double x, double y, double& sourceX, double& sourceY) const;
  int OutWidth() const { return outWidth_; }
  int FirstColumn() const { return xFirst_; }
  double FocalPixels() const { return f_; }
  double Tilt() const { return tau_; }
  bool TiltOn() const { return tau_ != 0; }

  // The stored extra values, for the warp that handed them in.
  struct Extras {
    double scaleP = 0, scaleQ = 0, fieldRadians = 0, r = 0, m = 0, edgeFactor = 0;
  };
  const Extras& extras() const { return extras_; }

 private:
  double f_;
  double cx_;
  double y0_;
  double halfHeight_;
  double tau_;
  double tanTau_;
  double j_;
  double f2_;
  bool spherical_;
  int xFirst_ = 0;
  int outWidth_ = 0;
  RadialDistortion distortion_;
  Extras extras_;
};

}  // namespace seamjoin
