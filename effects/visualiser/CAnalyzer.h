#pragma once
// A bar spectrum of the second channel's 50 bands (or both channels,
// mirrored about the middle), each bar a column of colours.

#include <cstdint>

#include "effects/colour/CVidEffPalette.h"
#include "effects/visualiser/CVisRenderer.h"

class CAnalyzer : public CVisRenderer {
 public:
  CAnalyzer();
  void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) override;

  static constexpr uint32_t kColourByLevel = 0x1;
  static constexpr uint32_t kBothChannels = 0x2;
  static constexpr uint32_t kNoGap = 0x4;
  static constexpr uint32_t kPaletteColours = 0x10000;

 private:
  CVidEffPalette m_palettes[3];
};
