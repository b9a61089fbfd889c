#pragma once
// Where each pixel of a photo warped onto the panorama cylinder comes from
// in the source photo, with radial lens distortion corrected. It also
// decides which columns of the warped photo have a source.

#include "libs/seamjoin/WarpInputs.h"

namespace seamjoin {

class WarpMap {
 public:
  explicit WarpMap(const WarpInputs& inputs);

  void Map(double x, double y, double& sourceX, double& sourceY) const;
  int OutWidth() const { return outWidth_; }
  int FirstColumn() const { return xFirst_; }
  double FocalPixels() const { return f_; }

 private:
  double f_;
  double cx_;
  double y0_;
  double c_;
  bool spherical_;
  int xFirst_ = 0;
  int outWidth_ = 0;
  RadialDistortion distortion_;
};

}  // namespace seamjoin
