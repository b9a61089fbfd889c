#pragma once
// Requests its visualisers from the visual group in every frame it is on.

#include <cstdint>

#include "effects/core/CVidEff.h"

class CVisualEffect : public CVidEff {
 public:
  CVisualEffect(uint32_t visualBits, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  uint32_t m_visualBits;
};
