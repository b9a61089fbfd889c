#include "mainwnd/window/PictureZoomStep.h"

#include <algorithm>
#include <cmath>

namespace picturezoom_step {

double Step(double factor, int steps) {
  const double from = factor > 0 ? factor : 1.0;
  return std::clamp(from * std::pow(kFactor, steps), kSmallest, kLargest);
}

}  // namespace picturezoom_step
