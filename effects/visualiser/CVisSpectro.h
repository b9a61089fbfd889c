#pragma once
// A stereo scatter: each frame's sample pairs (left across, right up),
// turned about the centre a little further every frame.

#include <cstdint>

#include "effects/colour/CVidEffPalette.h"
#include "effects/visualiser/CVisRenderer.h"

class CVisSpectro : public CVisRenderer {
 public:
  CVisSpectro();
  void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) override;

  static constexpr float kTurn = 0.01f;

 private:
  CVidEffPalette m_palettes[3];
  float m_angle = 0;
};
