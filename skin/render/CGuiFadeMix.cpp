/*
 * Mixes whole rows, padding included, and cuts each product down separately, so even at factor 255
 * a destination byte of 200 becomes 199.
 */
#include "skin/render/CGuiFadeMix.h"

#include <cstddef>

void CGuiFadeMix::Mix(unsigned char* destination, const unsigned char* second, int width, int height,
                      int bitsPerPixel) {
  otherFactor = 255 - factor;
  if (!destination || !second || width <= 0 || height <= 0 || bitsPerPixel < 8) return;
  const size_t row = (static_cast<size_t>(width) * (bitsPerPixel / 8) + 3) & ~size_t{3};
  const size_t count = row * static_cast<size_t>(height);
  for (size_t i = 0; i < count; ++i)
    destination[i] = static_cast<unsigned char>(((destination[i] * factor) >> 8) + ((second[i] * otherFactor) >> 8));
}
