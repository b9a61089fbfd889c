/*
 * Draws the spectrum as solid columns, one per band, straight into a 24-bit frame whose row 0 is
 * the bottom. Render takes the bar geometry and colouring from the options word, then fills each
 * bar row by row away from its base. Apart from the options, only the palettes loaded at
 * construction outlast a call.
 */
#include "effects/visualiser/CAnalyzer.h"

#include <algorithm>

#include "effects/core/CVidParam.h"

CAnalyzer::CAnalyzer() {
  m_ownPalettes = true;
  m_palettes[0].Load("Palette\\Peakmeter1.bmp");
  m_palettes[1].Load("Palette\\Peakmeter2.bmp");
  m_palettes[2].Load("Palette\\Peakmeter3.bmp");
}

void CAnalyzer::Render(BYTE* bits, int, int width, int height, int, CVidParam* analysis) {
  if (!bits || !analysis || width <= 0 || height <= 0) return;
  const bool both = m_options & kBothChannels;
  const int bands = CVidParam::kBands;
  // A width of 320 gives bars 6 wide and leaves the last 20 columns free. Below 50 the bars stay 1
  // wide, and the bound in the pixel loop drops the bands past the right edge.
  const int barWidth = std::max(1, width / bands);
  const int gap = (m_options & kNoGap) || barWidth < 2 ? 0 : 1;
  const CVidEffPalette& palette = m_palettes[0];
  const long stride = Stride(width);
  for (int channel = both ? 0 : 1; channel < 2; ++channel) {
    const BYTE* levels = analysis->GetSpectrum(channel, 0, 0, nullptr);
    if (!levels) continue;
    // One channel stands on the bottom; two stand on the middle, the
    // second hanging down from it.
    const int base = both ? height / 2 : 0;
    const int room = both ? height / 2 : height;
    const int direction = both && channel == 1 ? -1 : 1;
    for (int band = 0; band < bands; ++band) {
      const int level = levels[band];
      const int bar = level * room / 256;
      for (int i = 0; i < bar; ++i) {
        // The hanging bar starts one row lower, so the two never overlap: at height 240 they begin
        // at rows 120 and 119.
        const int row = base + direction * i - (direction < 0 ? 1 : 0);
        if (row < 0 || row >= height) continue;
        BYTE colour[3];
        if (m_options & kPaletteColours) {
          // By level the whole bar takes one entry; otherwise the entry climbs with the row, from
          // 0 to at most 764.
          const int index = (m_options & kColourByLevel) ? level * 3 : i * 765 / std::max(1, room);
          const CVidEffPalette::Colour c = palette.Entry(index);
          colour[0] = c.blue, colour[1] = c.green, colour[2] = c.red;
        } else {
          colour[0] = static_cast<BYTE>(level);
          colour[1] = static_cast<BYTE>(std::min(255, bar * 255 / std::max(1, room)));
          colour[2] = static_cast<BYTE>(std::min(255, i * 255 / std::max(1, room)));
        }
        BYTE* p = bits + row * stride + 3L * band * barWidth;
        for (int x = 0; x < barWidth - gap && band * barWidth + x < width; ++x, p += 3)
          p[0] = colour[0], p[1] = colour[1], p[2] = colour[2];
      }
    }
  }
}
