#pragma once
// Bulges the middle of the picture; the scale keeps the corners in place.
// Strength 0 is the identity.

#include "effects/distort/CIplEffectMaps.h"

class CIplFisheyeMaps : public CIplEffectMaps {
 public:
  CIplFisheyeMaps();
  void Prepare() override;
  void Compute(int x, int y, float* srcx, float* srcy) override;

 private:
  float m_cx = 0, m_cy = 0, m_radius2 = 0, m_scale = 1;
};
