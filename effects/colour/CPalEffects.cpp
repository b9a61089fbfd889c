/*
 * Loads the palette once in the constructor and then replaces each pixel by the entry its
 * brightness selects. MapThrough holds no state of its own, so other effects can pass in their own
 * palette.
 */
#include "effects/colour/CPalEffects.h"

#include "effects/colour/FrameRows.h"

CPalEffects::CPalEffects(const CPaletteRecord& record) : CVidEff(record.descriptor), m_weighted(record.weighted) {
  m_groupMask = CEffectMask(0x4);
  m_palette.Load(record.paletteFile);
}

void CPalEffects::Process(BYTE* frame, int size, int width, int height, int, CVidParam*) {
  MapThrough(m_palette, m_weighted, frame, size, width, height);
}

void CPalEffects::MapThrough(const CVidEffPalette& palette, bool weighted, BYTE* frame, int size, int width,
                             int height) {
  if (!palette.IsLoaded() || !frame || width <= 0) return;
  const size_t stride = FrameStride(width);
  const int rows = FrameRowsInside(size, stride, height);
  const CVidEffPalette::Colour* entries = palette.Entries();
  for (int y = 0; y < rows; ++y) {
    BYTE* p = frame + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x, p += 3) {
      // Both forms end at 765 for white, inside the 768 entries, so no bounds check is needed: the
      // weights add up to 768, and 768 * 255 >> 8 is 765. Pure green gives 448 weighted and 255
      // unweighted.
      const int index = weighted ? (231 * p[2] + 450 * p[1] + 87 * p[0]) >> 8 : p[0] + p[1] + p[2];
      const CVidEffPalette::Colour c = entries[index];
      p[0] = c.blue;
      p[1] = c.green;
      p[2] = c.red;
    }
  }
}
