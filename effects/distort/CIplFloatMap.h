#pragma once
// A swirl around the fixed point (100, 80) that fades with the distance.

#include "effects/distort/CIplEffectMaps.h"

class CIplFloatMap : public CIplEffectMaps {
 public:
  CIplFloatMap(float scale, float angle);
  void Compute(int x, int y, float* srcx, float* srcy) override;

 private:
  float m_scale;
  float m_angleAmount;
};
