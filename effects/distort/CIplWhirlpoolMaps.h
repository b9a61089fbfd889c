#pragma once
// Turns the picture about its centre, most at the centre and not at all
// from the inscribed circle outward.

#include "effects/distort/CIplEffectMaps.h"

class CIplWhirlpoolMaps : public CIplEffectMaps {
 public:
  CIplWhirlpoolMaps();
  void Prepare() override;
  void Compute(int x, int y, float* srcx, float* srcy) override;

 private:
  float m_cx = 0, m_cy = 0, m_angle = 0, m_radius = 0;
};
