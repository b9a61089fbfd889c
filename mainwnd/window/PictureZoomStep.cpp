/*
 * Converts between zoom factors, steps and slider positions on a logarithmic scale.
 */
#include "mainwnd/window/PictureZoomStep.h"

#include <algorithm>
#include <cmath>

namespace picturezoom_step {

double Step(double factor, int steps) {
  const double from = factor > 0 ? factor : 1.0;
  // Two steps from 1.0 give 1.69; nine would give about 10.6 and are held at 10.
  return std::clamp(from * std::pow(kFactor, steps), kSmallest, kLargest);
}

int SliderPosition(double factor) {
  const double zoom = std::clamp(factor > 0 ? factor : 1.0, kSmallest, kLargest);
  // Factor 1 gives ln 10 / (ln 100 / 1000) = 500.
  return static_cast<int>(std::lround(std::log(zoom / kSmallest) / (std::log(kLargest / kSmallest) / 1000.0)));
}

double SliderFactor(int position) {
  return kSmallest * std::pow(kLargest / kSmallest, std::clamp(position, 0, 1000) / 1000.0);
}

}  // namespace picturezoom_step
