/*
 * Plots each pair of left and right samples as one dot, rotated about the centre. Render picks a
 * single colour for the whole frame from the peak, then scales, turns and plots the pairs. Only
 * the angle carries over between frames, so dots from earlier frames remain only if the caller
 * kept the background.
 */
#include "effects/visualiser/CVisSpectro.h"

#include <algorithm>
#include <cmath>

#include "effects/core/CVidParam.h"

CVisSpectro::CVisSpectro() {
  m_ownPalettes = true;
  m_palettes[0].Load("Palette\\Spectro1.bmp");
  m_palettes[1].Load("Palette\\Spectro2.bmp");
  m_palettes[2].Load("Palette\\Spectro3.bmp");
}

void CVisSpectro::Render(BYTE* bits, int, int width, int height, int, CVidParam* analysis) {
  if (!bits || !analysis || width <= 0 || height <= 0) return;
  // Turned before the samples are checked, so the rotation goes on through frames without them.
  m_angle += kTurn;
  const int16_t* left = analysis->GetWave16(0);
  const int16_t* right = analysis->GetWave16(1);
  if (!left || !right) return;
  const CVidEffPalette* current = analysis->GetCurrentPalette();
  const CVidEffPalette& palette = current ? *current : m_palettes[0];
  // The peak maps to entries 0 to 764; 16384 gives 382.
  const CVidEffPalette::Colour c = palette.Entry(std::clamp(analysis->GetPeak(), 0, 32767) * 765 / 32768);
  // A silent frame plots nothing rather than a dot at the centre.
  const bool visible = c.blue || c.green || c.red;
  const BYTE blue = visible ? c.blue : 255, green = visible ? c.green : 255, red = visible ? c.red : 255;
  const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
  // One full-scale channel reaches the nearer frame edge; both together can go beyond it, where
  // PutPixel drops the dot.
  const float scale = std::min(cx, cy) / 32768.0f;
  const float cosA = std::cos(m_angle), sinA = std::sin(m_angle);
  for (int i = 0; i < CVidParam::kFrames; ++i) {
    if (left[i] == 0 && right[i] == 0) continue;
    const float l = left[i] * scale, r = right[i] * scale;
    PutPixel(bits, width, height, static_cast<int>(cx + l * cosA - r * sinA), static_cast<int>(cy + l * sinA + r * cosA),
             blue, green, red);
  }
}
