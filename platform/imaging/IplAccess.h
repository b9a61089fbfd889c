#pragma once
// Row access to the region of interest of an image, shared by the image
// functions' implementations.

#include <cstdint>

#include "platform/imaging/Ipl.h"

namespace lumira::imaging {

struct Plane {
  uint8_t* base = nullptr;
  int width = 0;
  int height = 0;
  int channels = 0;
  int step = 0;
  int bytesPerSample = 1;

  uint8_t* Row(int y) const { return base + static_cast<intptr_t>(y) * step; }
};

// The image's region of interest (the whole image without one) clipped to the
// image. False for a missing image or data, plane order, or (unless allowFloat)
// a depth other than 8-bit.
bool PlaneOf(const IplImage* image, Plane& plane, bool allowFloat = false);

}  // namespace lumira::imaging
