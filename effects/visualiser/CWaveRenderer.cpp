/*
 * Draws the waveform as a vertical band, the left channel growing leftwards from the middle and
 * the right channel rightwards. Render sizes the band from two percentages in the options, asks
 * for as many samples as it has rows, and turns each row's deflection into two shaded bars. It
 * keeps no state of its own.
 */
#include "effects/visualiser/CWaveRenderer.h"

#include <algorithm>
#include <cstdlib>

#include "effects/core/CVidParam.h"

CWaveRenderer::CWaveRenderer() = default;

void CWaveRenderer::Render(BYTE* bits, int, int width, int height, int, CVidParam* analysis) {
  if (!bits || !analysis || width <= 0 || height <= 0) return;
  const int heightPercent = static_cast<int>((m_options >> 8) & 0xFF);
  const int widthPercent = static_cast<int>((m_options >> 16) & 0xFF);
  // A percentage of 0 means 100 and larger ones are capped. At height 240, 50 percent gives 120
  // rows starting at row 60.
  const int rows = std::max(1, height * (heightPercent ? std::min(heightPercent, 100) : 100) / 100);
  const int reach = (width / 2) * (widthPercent ? std::min(widthPercent, 100) : 100) / 100;
  int countLeft = 0, countRight = 0;
  const BYTE* left = analysis->GetWave8(0, 1, rows, &countLeft);
  const BYTE* right = analysis->GetWave8(1, 1, rows, &countRight);
  if (!left || !right) return;
  const int first = (height - rows) / 2;
  const int cx = width / 2;
  for (int r = 0; r < rows; ++r) {
    const int y = first + r;
    const int i = countLeft > 0 ? r * countLeft / rows : 0;
    // 128 is the rest level of unsigned 8-bit samples; swings either way lengthen the bar, and
    // sample 0 gives the full reach.
    const int l = countLeft > 0 ? std::abs(left[i] - 128) : 0;
    const int g = countRight > 0 ? std::abs(right[i] - 128) : 0;
    for (int x = 0; x < l * reach / 128; ++x) {
      // The shade falls from 255 at the middle to about 55 at full reach, so it stays within a
      // byte.
      const BYTE shade = static_cast<BYTE>(255 - x * 200 / std::max(1, reach));
      // Starts one column left of the middle, leaving cx itself to the right channel.
      PutPixel(bits, width, height, cx - 1 - x, y, shade, static_cast<BYTE>(x * 255 / std::max(1, reach)), 40);
    }
    for (int x = 0; x < g * reach / 128; ++x) {
      const BYTE shade = static_cast<BYTE>(255 - x * 200 / std::max(1, reach));
      PutPixel(bits, width, height, cx + x, y, 40, static_cast<BYTE>(x * 255 / std::max(1, reach)), shade);
    }
  }
}
