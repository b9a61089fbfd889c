/*
 * Checks an image header and reduces it to a start pointer, a byte step and a clipped size, so
 * that row loops need not look at the region of interest themselves.
 */
#include "platform/imaging/IplAccess.h"

#include <algorithm>

namespace lumira::imaging {

bool PlaneOf(const IplImage* image, Plane& plane, bool allowFloat) {
  if (!image || !image->imageData || image->dataOrder != IPL_DATA_ORDER_PIXEL) return false;
  if (image->depth != IPL_DEPTH_8U && !(allowFloat && image->depth == IPL_DEPTH_32F)) return false;
  if (image->nChannels < 1 || image->nChannels > 4 || image->width < 1 || image->height < 1) return false;
  int x = 0, y = 0, w = image->width, h = image->height;
  if (image->roi) {
    // The size is limited by what remains right of and below the offset: in an image 100 wide,
    // offset 90 with width 30 leaves 10.
    x = std::clamp(image->roi->xOffset, 0, image->width);
    y = std::clamp(image->roi->yOffset, 0, image->height);
    w = std::clamp(image->roi->width, 0, image->width - x);
    h = std::clamp(image->roi->height, 0, image->height - y);
  }
  // An empty region counts as failure, and plane is still untouched here.
  if (w <= 0 || h <= 0) return false;
  plane.bytesPerSample = image->depth == IPL_DEPTH_32F ? 4 : 1;
  plane.channels = image->nChannels;
  plane.step = image->widthStep;
  plane.width = w;
  plane.height = h;
  plane.base = reinterpret_cast<uint8_t*>(image->imageData) + static_cast<intptr_t>(y) * image->widthStep +
               static_cast<intptr_t>(x) * image->nChannels * plane.bytesPerSample;
  return true;
}

}  // namespace lumira::imaging
