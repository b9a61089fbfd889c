/*
 * Starts from a block covering the whole frame and narrows it only when the analysis supplies a
 * region that is not empty and fits; each early return hands back the whole frame.
 */
#include "effects/colour/EffectRegion.h"

#include "effects/core/CVidParam.h"

EffectRegion FindEffectRegion(BYTE* frame, int width, int height, const CVidParam* analysis) {
  // Rounds the row up to a multiple of 4 bytes, as FrameStride does: width 5 gives 15 + 1 = 16.
  const int stride = 3 * width + width % 4;
  EffectRegion block{frame, width, height, stride, true};
  RECT region{};
  if (!analysis || !analysis->GetEffectRegion(region)) return block;
  const int rw = region.right - region.left;
  const int rh = region.bottom - region.top;
  if (rw <= 0 || rh <= 0 || rw > width || rh > height) return block;
  const int row = rh < height ? (height - rh) / 2 : 0;
  // Odd remainders round down: a region 41 wide in a frame of 100 starts at column 29.
  const int column = rw < width ? (width - rw) / 2 : 0;
  block.start = frame + static_cast<size_t>(row) * static_cast<size_t>(stride) + static_cast<size_t>(column) * 3;
  block.width = rw;
  block.height = rh;
  block.whole = false;
  return block;
}
