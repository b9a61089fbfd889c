/*
 * Clips the rectangle to the source's size and then to the destination, and writes row by row. If
 * the source area would reach outside its picture, nothing is written.
 */
#include "skin/render/CGuiRectBlend.h"

#include <algorithm>
#include <cstddef>

namespace {
// Five pixels take 15 bytes, padded to 16.
size_t RowBytes(int width) { return (static_cast<size_t>(width) * 3 + 3) & ~size_t{3}; }
}  // namespace

void CGuiRectBlend::Blend(unsigned char* destination, int destinationWidth, int destinationHeight,
                          const unsigned char* source, int sourceWidth, int sourceHeight, int left, int top, int right,
                          int bottom, unsigned char sourceWeight, unsigned char destinationWeight, int sourceX,
                          int sourceY) {
  srcWeight = sourceWeight;
  dstWeight = destinationWeight;
  if (!destination || !source || right - left <= 0 || bottom - top <= 0) return;
  // Done before left and top are clamped, as the size is measured from the original corner.
  if (right - left > sourceWidth) right = left + sourceWidth;
  if (bottom - top > sourceHeight) bottom = top + sourceHeight;
  // With left -10 and right 30, 30 columns remain, and destination column 0 takes source column
  // sourceX.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, destinationWidth);
  bottom = std::min(bottom, destinationHeight);
  const int w = right - left;
  const int h = bottom - top;
  // The source origin stays where it is; reading must stay inside the source.
  if (w <= 0 || h <= 0 || sourceX < 0 || sourceY < 0 || sourceX + w > sourceWidth || sourceY + h > sourceHeight)
    return;
  const bool copy = srcWeight > 250 && dstWeight < 10;
  for (int y = 0; y < h; ++y) {
    unsigned char* d = destination + RowBytes(destinationWidth) * (top + y) + left * 3;
    const unsigned char* s = source + RowBytes(sourceWidth) * (sourceY + y) + sourceX * 3;
    for (int i = 0; i < w * 3; ++i) {
      if (copy) {
        d[i] = s[i];
        continue;
      }
      // Weights of 128 turn 200 and 100 into 150; weights of 255 give 76500, which is stored as
      // 255.
      const unsigned sum = s[i] * srcWeight + d[i] * dstWeight;
      d[i] = sum >= 65536 ? 255 : static_cast<unsigned char>(sum >> 8);
    }
  }
}
