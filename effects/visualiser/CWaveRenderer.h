#pragma once
// Per row, the peak envelopes of both channels as lines left and right of
// the centre.

#include <cstdint>

#include "effects/colour/CVidEffPalette.h"
#include "effects/visualiser/CVisRenderer.h"

class CWaveRenderer : public CVisRenderer {
 public:
  CWaveRenderer();
  void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) override;

};
