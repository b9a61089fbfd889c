#pragma once
// "Pseudo 3D": the picture lies on a plane below a black sky.

#include <cstdint>

#include "effects/core/CVidEff.h"

class CIplPlaneProjection;

class CPlaneRemapEffect : public CVidEff {
 public:
  // The width factor and the scale of the projection; the horizon is the
  // strength.
  static constexpr float kWidthFactor = 1.0f;
  static constexpr float kScale = 150.0f;

  // `maps` is not owned and must outlive the effect.
  CPlaneRemapEffect(CIplPlaneProjection* maps, int32_t strength, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  CIplPlaneProjection* m_maps;
  int32_t m_strength;
};
