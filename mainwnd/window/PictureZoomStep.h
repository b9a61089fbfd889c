#pragma once
// One step of "+" or "-" on the picture above the strip: 1.3 times larger
// or smaller, never beyond ten times or below a tenth. A fitted picture
// (factor 0 or less) steps from its pixel size.

namespace picturezoom_step {

constexpr double kFactor = 1.3;
constexpr double kSmallest = 0.1;
constexpr double kLargest = 10.0;

double Step(double factor, int steps);
// Where the photo tab's slider (0 to 1000) shows a zoom factor: evenly
// over the logarithm, a tenth at 0, 1:1 in the middle, ten times at 1000.
// A fitted picture shows as 1:1.
int SliderPosition(double factor);
// The zoom factor the slider's position stands for.
double SliderFactor(int position);

}  // namespace picturezoom_step
