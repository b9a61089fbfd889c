#pragma once
// The picture view's zoom steps and the test for a panorama that pans by
// itself. Free functions: the engine's zoom commands and the slideshow's
// picture durations use them on whatever thread they run.

namespace picturezoom {

constexpr double kMaxZoom = 100.0;
constexpr double kMinZoom = 0.01;
constexpr double kStepIn = 1.2;
constexpr double kStepOut = 0.8333333333333334;
// The automatic pan: its speed, and the pause at either end in frames.
constexpr int kPanSpeed = 60;
constexpr int kPanPauseFrames = 30;

// Thousandths up to 0.1, twentieths up to 0.5, tenths up to 1, quarters
// below 3, whole numbers above 3 (exactly 3 keeps tenths).
double RoundZoom(double zoom);
double ZoomIn(double zoom);
double ZoomOut(double zoom);

// Pixels the automatic pan moves a frame for a view of `viewHeight`.
int PanStep(int viewHeight, int speed = kPanSpeed);
// A picture scaled to the view's height pans when it is at least twice as
// wide as the view and more than 60 pixels wider than that.
bool IsPanorama(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight);
// How long one pass of the pan takes, in milliseconds; 0 for no panorama.
int PanoramaDurationMs(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight);

}  // namespace picturezoom
