#pragma once
// Maps every pixel's brightness through a palette loaded from the program's
// "Palette" folder. Weighting uses the eye's sensitivity per channel; the
// sepia photo edit is such an effect. A palette that did not load leaves the
// frame unchanged.

#include "effects/colour/CVidEffPalette.h"
#include "effects/core/CVidEff.h"

struct CPaletteRecord {
  const char* paletteFile = "";
  CVidEffDescriptor descriptor;
  bool weighted = false;
};

class CPalEffects : public CVidEff {
 public:
  explicit CPalEffects(const CPaletteRecord& record);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  const CVidEffPalette& GetPalette() const { return m_palette; }

  // The mapping itself, shared with the music-driven palette effect.
  static void MapThrough(const CVidEffPalette& palette, bool weighted, BYTE* frame, int size, int width, int height);

 private:
  CVidEffPalette m_palette;
  bool m_weighted;
};
