#pragma once
// Both channels' spectra around a circle, as dots or joined by lines,
// turning by a step per frame.

#include <cstdint>

#include "effects/colour/CVidEffPalette.h"
#include "effects/visualiser/CVisRenderer.h"

class CVisFFTCircle : public CVisRenderer {
 public:
  CVisFFTCircle();
  void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) override;

  static constexpr uint32_t kLines = 0x3;
  static constexpr uint32_t kReverse = 0x8000;
  static constexpr uint32_t kOwnPalette = 0x10000;

 private:
  CVidEffPalette m_palette;
  float m_angle = 0;
};
