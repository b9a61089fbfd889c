#pragma once
// The spectrum along a line whose ends move on Lissajous paths.

#include <cstdint>

#include "effects/colour/CVidEffPalette.h"
#include "effects/visualiser/CVisRenderer.h"

class CFFTLine : public CVisRenderer {
 public:
  CFFTLine();
  void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) override;

 private:
  float m_alpha = 0;
};
