#pragma once
// The bottom tool bar's zoom slider: positions 0 to 1000 run
// logarithmically from the smallest to the largest zoom, so every step
// multiplies the zoom by the same factor and 1.0 sits in the middle.

namespace fullscreen_zoom {

constexpr double kSmallest = 0.05;
constexpr double kLargest = 20.0;
constexpr int kSteps = 1000;
constexpr int kDefaultPosition = 500;
// A slider change that moves the zoom by less is not sent to the engine.
constexpr double kSmallestChange = 0.001;

double ZoomAt(int position);
// The position of `zoom` (above 0), rounded to the nearest step.
int PositionOf(double zoom);
bool IsWorthSending(double zoom, double current);

}  // namespace fullscreen_zoom
