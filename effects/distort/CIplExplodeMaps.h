#pragma once
// Scatters every pixel by up to the strength in both directions; new noise
// every frame (sand).

#include "effects/distort/CIplEffectMaps.h"

class CIplExplodeMaps : public CIplEffectMaps {
 public:
  CIplExplodeMaps();
  bool NeedsRebuild() const override { return true; }
  void Compute(int x, int y, float* srcx, float* srcy) override;
};
