#pragma once
// Lays the picture on a plane seen in perspective: rows from the horizon
// upward get no source (-1), so they keep what the caller put there.

#include "effects/distort/CIplEffectMaps.h"

class CIplPlaneProjection : public CIplEffectMaps {
 public:
  CIplPlaneProjection();
  // A change of either by more than 0.4 forces the next build.
  void SetProjection(float widthFactor, float scale);
  void Prepare() override;
  void Compute(int x, int y, float* srcx, float* srcy) override;

 private:
  float m_widthFactor = 1.0f;
  float m_scale = 150.0f;
  float m_horizon = 0, m_offset = 0;
};
