#pragma once
// Pixel loops the hover effects share over 24-bit rows: 3 bytes a pixel,
// then width mod 4 padding bytes.

#include "platform/imaging/Ipl.h"

namespace skin_render {

inline unsigned char* Bytes(IplImage* image) { return reinterpret_cast<unsigned char*>(image->imageData); }

template <typename Pixel>
void ForEachPixel(unsigned char* bits, int width, int height, Pixel&& pixel) {
  unsigned char* p = bits;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, p += 3) pixel(p);
    p += width % 4;
  }
}

}  // namespace skin_render
