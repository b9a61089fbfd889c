#pragma once
// The engine's per-frame audio analysis handed to effects and visualisers.
// So far it carries only the effect region, the part of the frame a layer's
// effects work in; the analysis itself comes with the visualisers.

#include "platform/base/WinTypes.h"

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

 private:
  RECT m_region{};
  bool m_hasRegion = false;
};
