#pragma once
// A ripple of fixed amplitude whose phase follows the distance from the
// frame's centre along both axes.

#include "effects/distort/CIplEffectMaps.h"

class CIsoSpeedMap : public CIplEffectMaps {
 public:
  CIsoSpeedMap();
  void Prepare() override;
  void Compute(int x, int y, float* srcx, float* srcy) override;

  static constexpr float kAmplitude = 2.0f;

 private:
  float m_factor = 0.2f;
  int m_centreX = 0, m_centreY = 0;
  float m_zoom = 1.0f;
};
