#pragma once
// The engine's per-frame audio analysis handed to effects and visualisers.
// So far it carries the effect region, the part of the frame a layer's
// effects work in, and the palette the music-driven colour effects use; the
// analysis itself comes with the visualisers.

#include "platform/base/WinTypes.h"

class CVidEffPalette;

class CVidParam {
 public:
  void SetEffectRegion(const RECT& region) {
    m_region = region;
    m_hasRegion = true;
  }
  void ClearEffectRegion() {
    m_region = RECT{};
    m_hasRegion = false;
  }
  // False while the whole frame is the region.
  bool GetEffectRegion(RECT& region) const {
    region = m_region;
    return m_hasRegion;
  }

  // The palette the analysis chose for the music, or null.
  const CVidEffPalette* GetCurrentPalette() const { return m_palette; }
  void SetCurrentPalette(const CVidEffPalette* palette) { m_palette = palette; }
  int GetPaletteNumber() const { return m_paletteNumber; }
  // Steps through the palettes the analysis switches among, wrapping round.
  void ShiftPaletteNumber(int step) { m_paletteNumber = ((m_paletteNumber + step) % kPalettes + kPalettes) % kPalettes; }

  static constexpr int kPalettes = 9;

 private:
  const CVidEffPalette* m_palette = nullptr;
  int m_paletteNumber = 0;
  RECT m_region{};
  bool m_hasRegion = false;
};
