#pragma once
// One step of "+" or "-" on the picture above the strip: 1.3 times larger
// or smaller, never beyond ten times or below a tenth. A fitted picture
// (factor 0 or less) steps from its pixel size.

namespace picturezoom_step {

constexpr double kFactor = 1.3;
constexpr double kSmallest = 0.1;
constexpr double kLargest = 10.0;

double Step(double factor, int steps);

}  // namespace picturezoom_step
