#pragma once
// Draws nothing; kept for the setups that name it.

#include <cstdint>

#include "effects/colour/CVidEffPalette.h"
#include "effects/visualiser/CVisRenderer.h"

class CVisOutText : public CVisRenderer {
 public:
  CVisOutText();
  void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) override;

};
