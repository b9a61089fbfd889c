#pragma once
// A level meter: a needle over the meter's background picture, chosen by
// the frame width.

#include <cstdint>
#include <vector>

#include "effects/colour/CVidEffPalette.h"
#include "effects/visualiser/CVisRenderer.h"

class CPowerOut : public CVisRenderer {
 public:
  CPowerOut();
  void Render(BYTE* bits, int byteCount, int width, int height, int reserved, CVidParam* analysis) override;

 private:
  bool LoadBackground(int width);

  std::vector<BYTE> m_background;
  int m_backgroundWidth = 0, m_backgroundHeight = 0;
  int m_loadedFor = -1;
};
