#pragma once
// A 50 % checkerboard and its mask. Drawn masked over a picture it turns
// every second pixel white, which is how the lists show faded rows (items
// being dragged or not available).

#include "gfx/dib/CRV_AlphaDIB.h"

class CRasteredFadeBitmap : public CRV_AlphaDIB {
 public:
  CRasteredFadeBitmap() = default;

  // Makes the raster cover at least width x height pixels; it only grows,
  // square, to at least twice its width when it must. False when a picture
  // cannot be made.
  bool EnsureRaster(int width, int height);
};
