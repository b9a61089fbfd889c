#pragma once
// A 50 % checkerboard raster with its mask: drawn masked over a picture it
// whitens every second pixel, the look of faded list items (dragged or not
// available). It only grows, so drawing allocates nothing once it is large
// enough.

#include "gfx/dib/CRV_AlphaDIB.h"

class CRasteredFadeBitmap : public CRV_AlphaDIB {
 public:
  // Makes sure the raster covers width × height; false when a DIB cannot be
  // made.
  bool EnsureRaster(int width, int height);
};
