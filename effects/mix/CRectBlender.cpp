/*
 * Clips a rectangle against both frames and then works through the rows that remain. Clip does the
 * shared geometry, so BlendRect and CopyBrightPixels index the pixels without further checks. The
 * weights set beforehand decide between blending and a plain copy. Rows are counted in memory
 * order.
 */
#include "effects/mix/CRectBlender.h"

#include <algorithm>
#include <cstring>

#include "gfx/dib/DibPixelFunctions.h"

namespace {

// The black-box limit of the effects, at the tunable's default.
constexpr int kBlackBox = 10;

// The part of the rectangle that lies inside the target and, moved to the
// source point, inside the source.
struct ClippedCopy {
  int x = 0, y = 0, sx = 0, sy = 0, width = 0, height = 0;
};

// Returns false when nothing overlaps, leaving out as it was. The 64-bit values keep extreme
// coordinates from overflowing.
bool Clip(int targetWidth, int targetHeight, int sourceWidth, int sourceHeight, const RECT& r, int sourceX,
          int sourceY, ClippedCopy& out) {
  if (targetWidth <= 0 || targetHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
  long long left = r.left, top = r.top, right = r.right, bottom = r.bottom;
  long long sx = sourceX, sy = sourceY;
  // The source point moves with each clipped edge, so the remaining pixels keep their pairing.
  // With a target 100 wide, a source 50 wide, left -10, right 90 and sourceX 5, left becomes 0, sx
  // 15 and right 35.
  if (left < 0) sx -= left, left = 0;
  if (top < 0) sy -= top, top = 0;
  if (sx < 0) left -= sx, sx = 0;
  if (sy < 0) top -= sy, sy = 0;
  right = std::min({right, static_cast<long long>(targetWidth), left + (sourceWidth - sx)});
  bottom = std::min({bottom, static_cast<long long>(targetHeight), top + (sourceHeight - sy)});
  if (right <= left || bottom <= top) return false;
  out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(sx), static_cast<int>(sy),
         static_cast<int>(right - left), static_cast<int>(bottom - top)};
  return true;
}

}  // namespace

void CRectBlender::SetBlendAlpha(int a) {
  m_a = static_cast<unsigned>(a) & 255u;
  // For a from 1 to 255 the two weights make 256: 192 leaves 64 for the target.
  m_d = (256u - m_a) & 255u;
  m_bothGiven = false;
}

void CRectBlender::SetWeights(int a, int d) {
  m_a = static_cast<unsigned>(a) & 255u;
  m_d = static_cast<unsigned>(d) & 255u;
  m_bothGiven = true;
}

void CRectBlender::BlendRect(uint8_t* target, int targetWidth, int targetHeight, const uint8_t* source,
                             int sourceWidth, int sourceHeight, const RECT& rectangle, int sourceX,
                             int sourceY) const {
  ClippedCopy c;
  if (!target || !source || !Clip(targetWidth, targetHeight, sourceWidth, sourceHeight, rectangle, sourceX, sourceY, c))
    return;
  const size_t targetStride = static_cast<size_t>(DibStride(targetWidth, 24));
  const size_t sourceStride = static_cast<size_t>(DibStride(sourceWidth, 24));
  // After SetBlendAlpha a source weight of 251 or more copies; after SetWeights only the target
  // weight counts, and 9 or less copies.
  const bool blend = m_bothGiven ? m_d > 9 : m_a <= 250;
  const size_t bytes = static_cast<size_t>(c.width) * 3;
  for (int row = 0; row < c.height; ++row) {
    uint8_t* to = target + targetStride * (c.y + row) + 3 * static_cast<size_t>(c.x);
    const uint8_t* from = source + sourceStride * (c.sy + row) + 3 * static_cast<size_t>(c.sx);
    if (!blend) {
      std::memcpy(to, from, bytes);
      continue;
    }
    for (size_t i = 0; i < bytes; ++i) {
      const unsigned sum = from[i] * m_a + to[i] * m_d;
      // Weights given separately can total more than 256: two bytes of 255 at weights 255 and 255
      // sum to 130050, which would wrap without the cap.
      to[i] = static_cast<uint8_t>(sum > 0xFFFF ? 255 : sum >> 8);
    }
  }
}

void CopyBrightPixels(uint8_t* target, int targetWidth, int targetHeight, const uint8_t* source, int sourceWidth,
                      int sourceHeight, const RECT& rectangle, int sourceX, int sourceY) {
  ClippedCopy c;
  if (!target || !source || !Clip(targetWidth, targetHeight, sourceWidth, sourceHeight, rectangle, sourceX, sourceY, c))
    return;
  const size_t targetStride = static_cast<size_t>(DibStride(targetWidth, 24));
  const size_t sourceStride = static_cast<size_t>(DibStride(sourceWidth, 24));
  for (int row = 0; row < c.height; ++row) {
    uint8_t* to = target + targetStride * (c.y + row) + 3 * static_cast<size_t>(c.x);
    const uint8_t* from = source + sourceStride * (c.sy + row) + 3 * static_cast<size_t>(c.sx);
    // Bytes 3, 3 and 4 sum to 10 and leave the target alone; 4, 4 and 3 are copied.
    for (int x = 0; x < c.width; ++x, to += 3, from += 3)
      if (from[0] + from[1] + from[2] > kBlackBox) std::memcpy(to, from, 3);
  }
}
