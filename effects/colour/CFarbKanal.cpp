/*
 * Clears the two unwanted bytes of each pixel, row by row. Row padding and a last row that lies
 * only partly inside the buffer stay as they are.
 */
#include "effects/colour/CFarbKanal.h"

#include "effects/colour/FrameRows.h"

CFarbKanal::CFarbKanal(int mode, const CVidEffDescriptor& descriptor) : CVidEff(descriptor), m_mode(mode) {}

void CFarbKanal::Process(BYTE* frame, int size, int width, int height, int, CVidParam*) {
  // The byte (blue 0, green 1, red 2) each mode keeps.
  static constexpr int kKept[] = {2, 0, 1};
  // The mode indexes kKept below, so the range test has to come first.
  if (m_mode < 0 || m_mode > 2 || !frame || width <= 0) return;
  const int kept = kKept[m_mode];
  const size_t stride = FrameStride(width);
  const int rows = FrameRowsInside(size, stride, height);
  for (int y = 0; y < rows; ++y) {
    BYTE* p = frame + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x, p += 3)
      for (int c = 0; c < 3; ++c)
        if (c != kept) p[c] = 0;
  }
}
