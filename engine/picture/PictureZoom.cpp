/*
 * Stateless arithmetic for zoom levels and the automatic pan. The zoom steps multiply, limit and
 * then round; the panorama functions first scale the picture's width to the view's height, in 64
 * bits.
 */
#include "engine/picture/PictureZoom.h"

#include <algorithm>
#include <cmath>

namespace picturezoom {

double RoundZoom(double zoom) {
  double steps = 1;
  if (zoom <= 0.1)
    steps = 1000;
  else if (zoom <= 0.5)
    steps = 20;
  else if (zoom <= 1)
    steps = 10;
  else if (zoom < 3)
    steps = 4;
  else if (zoom == 3)
    steps = 10;
  // 0.37 becomes 7.4 twentieths, rounds to 7 and gives 0.35.
  return std::round(zoom * steps) / steps;
}

double ZoomIn(double zoom) { return RoundZoom(std::min(zoom * kStepIn, kMaxZoom)); }

double ZoomOut(double zoom) { return RoundZoom(std::max(zoom * kStepOut, kMinZoom)); }

// Whole-number division: at the default speed a height of 1080 gives 2 and 2160 gives 5.
int PanStep(int viewHeight, int speed) { return std::max(2, viewHeight * speed / 23040); }

namespace {

long long ScaledWidth(int viewHeight, int pictureWidth, int pictureHeight) {
  if (pictureHeight <= 0 || viewHeight <= 0 || pictureWidth <= 0) return 0;
  return static_cast<long long>(pictureWidth) * viewHeight / pictureHeight;
}

}  // namespace

bool IsPanorama(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight) {
  if (viewWidth <= 0) return false;
  const long long scaled = ScaledWidth(viewHeight, pictureWidth, pictureHeight);
  return scaled - 2LL * viewWidth > 60;
}

int PanoramaDurationMs(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight) {
  if (!IsPanorama(viewWidth, viewHeight, pictureWidth, pictureHeight)) return 0;
  const long long scaled = ScaledWidth(viewHeight, pictureWidth, pictureHeight);
  // An 8000 by 1500 picture in a 1920 by 1080 view scales to 5760, so 3840 pixels at 2 a frame and
  // 30 frames a second take 64000 ms. The rests are not counted.
  return static_cast<int>((scaled - viewWidth) * 1000 / (PanStep(viewHeight) * kPanPauseFrames));
}

}  // namespace picturezoom
