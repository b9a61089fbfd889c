/*
 * Finds the block to change and runs the channel tables over it. The buffer is checked here for
 * all rows, because the calls that follow receive no size.
 */
#include "effects/colour/ChannelToneRegion.h"

#include "effects/colour/EffectRegion.h"
#include "effects/colour/FrameRows.h"
#include "effects/tone/CToneTable.h"

void ApplyChannelTables(CToneTable& table, BYTE* frame, int size, int width, int height, const CVidParam* analysis) {
  if (!frame || width <= 0 || FrameRowsInside(size, FrameStride(width), height) < height) return;
  const EffectRegion block = FindEffectRegion(frame, width, height, analysis);
  table.ApplyChannels(block.start, block.width, block.height, block.stride);
}
