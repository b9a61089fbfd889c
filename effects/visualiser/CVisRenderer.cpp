/*
 * Supplies the drawing helpers the visualisers share. PutPixel does the clipping, so callers may
 * compute points outside the frame; DrawGradientLine walks from point to point and sends every
 * pixel through it.
 */
#include "effects/visualiser/CVisRenderer.h"

#include <algorithm>
#include <cstdlib>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "effects/colour/CVidEffPalette.h"

bool CVisRenderer::EditOptions(uint32_t*) { return false; }

void CVisRenderer::PutPixel(BYTE* bits, int width, int height, int x, int y, BYTE blue, BYTE green, BYTE red) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  BYTE* p = bits + y * Stride(width) + 3L * x;
  // Bytes are stored blue first, as in the frame's 24-bit layout.
  p[0] = blue, p[1] = green, p[2] = red;
}

void CVisRenderer::DrawGradientLine(BYTE* bits, int width, int height, int x, int y, int dx, int dy,
                                    const CVidEffPalette& palette, int colour, int span) {
  static CAsynchPerformanceMeter meter("DrawLine", 2000, "VideoEngine", nullptr, 0);
  CPerformanceMeterScope timing(&meter);
  const int steps = std::abs(dx) + std::abs(dy);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  int cx = x, cy = y, movedX = 0, movedY = 0;
  for (int i = 0; i <= steps; ++i) {
    // A line of no length has 0 steps and draws one pixel, so the division is skipped. The clamp
    // keeps a long span inside the palette.
    const int entry = std::clamp(colour + (steps ? i * span / steps : 0), 0, CVidEffPalette::kEntries - 1);
    const CVidEffPalette::Colour c = palette.Entry(entry);
    PutPixel(bits, width, height, cx, cy, c.blue, c.green, c.red);
    if (i == steps) break;
    // Four-connected: one axis per step, whichever stays nearer the line.
    const long ex = std::labs(static_cast<long>(cx + sx - x) * dy - static_cast<long>(cy - y) * dx);
    // Each value is the distance from the ideal line, scaled by its length, after a step along
    // that axis.
    const long ey = std::labs(static_cast<long>(cx - x) * dy - static_cast<long>(cy + sy - y) * dx);
    // The counters stop an axis that has gone its full way, so the walk ends exactly at the far
    // point. For (3, 1) the steps are x, x, y, x, a tie going to x.
    const bool stepX = movedY == std::abs(dy) || (movedX < std::abs(dx) && ex <= ey);
    if (stepX) {
      cx += sx;
      ++movedX;
    } else {
      cy += sy;
      ++movedY;
    }
  }
}
