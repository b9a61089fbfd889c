/*
 * Plots the first channel's spectrum as spikes standing on a line that swings about the frame's
 * centre. Each Render advances the phase m_alpha, derives both ends from it, and walks the bands
 * from one end to the other. The phase is the only drawing state carried between frames.
 */
#include "effects/visualiser/CFFTLine.h"

#include <cmath>

#include "effects/core/CVidParam.h"

namespace {
// The Lissajous paths of the line's ends and the phase step per frame.
constexpr float kA = 21, kB = 23, kStep = 0.04f;
}  // namespace

CFFTLine::CFFTLine() = default;

void CFFTLine::Render(BYTE* bits, int, int width, int height, int, CVidParam* analysis) {
  if (!bits || !analysis || width <= 0 || height <= 0) return;
  // Advanced before the spectrum is fetched, so the line keeps moving through frames that have
  // none.
  m_alpha += kStep;
  const BYTE* levels = analysis->GetSpectrum(0, 0, 0, nullptr);
  if (!levels) return;
  const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
  const float ax = static_cast<float>(width) / 3, ay = static_cast<float>(height) / 3;
  const float x0 = cx + ax * std::sin(kA * m_alpha), y0 = cy + ay * std::sin(kB * m_alpha);
  // The second end mirrors the first through the centre, so the line's midpoint never leaves it.
  const float x1 = 2 * cx - x0, y1 = 2 * cy - y0;
  // The small addend keeps the divisions below finite when both ends meet at the centre.
  const float length = std::hypot(x1 - x0, y1 - y0) + 1e-3f;
  // Offsets stand at right angles to the line.
  const float nx = -(y1 - y0) / length, ny = (x1 - x0) / length;
  const float amplitude = std::min(ax, ay);
  for (int band = 0; band < CVidParam::kBands; ++band) {
    const int level = levels[band];
    // Without this a silent band would still leave the dot that s = 0 draws.
    if (level == 0) continue;
    const float t = static_cast<float>(band) / (CVidParam::kBands - 1);
    const float bx = x0 + (x1 - x0) * t, by = y0 + (y1 - y0) * t;
    const float offset = amplitude * static_cast<float>(level) / 255;
    // In a 320 by 240 frame the amplitude is 80, so level 255 gives 81 pixels and level 1 a single
    // one.
    const int steps = static_cast<int>(offset);
    for (int s = 0; s <= steps; ++s)
      PutPixel(bits, width, height, static_cast<int>(bx + nx * static_cast<float>(s)),
               static_cast<int>(by + ny * static_cast<float>(s)), static_cast<BYTE>(255 - level / 2),
               static_cast<BYTE>(level), 255);
  }
}
