/*
 * Places each band of both channels at its own direction around the centre, the louder the further
 * out. Render turns the whole figure by m_angle, picks a palette, and visits the first channel's
 * bands and then the second's, carrying the last point along so that lines can join neighbours.
 * Only the angle changes from frame to frame.
 */
#include "effects/visualiser/CVisFFTCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/core/CVidParam.h"

CVisFFTCircle::CVisFFTCircle() {
  m_ownPalettes = true;
  m_palette.Load("Palette\\FFTCircle.bmp");
}

void CVisFFTCircle::Render(BYTE* bits, int, int width, int height, int, CVidParam* analysis) {
  if (!bits || !analysis || width <= 0 || height <= 0) return;
  // Bits 8-15: the step in hundredths of a radian, -10 ... +10.
  const int step = std::clamp(static_cast<int>(static_cast<int8_t>((m_options >> 8) & 0xFF)), -10, 10);
  m_angle += static_cast<float>((m_options & kReverse) ? -step : step) * 0.01f;
  const CVidEffPalette* current = analysis->GetCurrentPalette();
  // The current palette applies unless the options ask for this renderer's own or none is current.
  const CVidEffPalette& palette = (m_options & kOwnPalette) || !current ? m_palette : *current;
  const bool lines = (m_options & kLines) != 0;
  const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
  const float radius = std::min(cx, cy);
  // That makes 100 directions of 3.6 degrees, the second channel starting half a turn after the
  // first.
  const int directions = 2 * CVidParam::kBands;
  int lastX = 0, lastY = 0;
  bool first = true;
  for (int channel = 0; channel < 2; ++channel) {
    const BYTE* levels = analysis->GetSpectrum(channel, 0, 0, nullptr);
    if (!levels) return;
    for (int band = 0; band < CVidParam::kBands; ++band) {
      const int level = levels[band];
      const float a = m_angle + 2 * std::numbers::pi_v<float> * static_cast<float>(channel * CVidParam::kBands + band) /
                                    static_cast<float>(directions);
      const int x = static_cast<int>(cx + std::cos(a) * radius * static_cast<float>(level) / 255);
      const int y = static_cast<int>(cy + std::sin(a) * radius * static_cast<float>(level) / 255);
      // The first point has no predecessor and is drawn as a dot, if at all; the last is not
      // joined back to it.
      if (lines && !first)
        DrawGradientLine(bits, width, height, lastX, lastY, x - lastX, y - lastY, palette, level * 3, 0);
      else if (level > 0) {
        const CVidEffPalette::Colour c = palette.Entry(level * 3);
        // A black palette entry would be invisible on black, so the dot turns white.
        const bool dark = !c.blue && !c.green && !c.red;
        PutPixel(bits, width, height, x, y, dark ? 255 : c.blue, dark ? 255 : c.green, dark ? 255 : c.red);
      }
      // Updated for silent bands too, so in line mode the figure runs through the centre there.
      lastX = x, lastY = y, first = false;
    }
  }
}
