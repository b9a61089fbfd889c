#pragma once
// Steps the automatic visual to its next (direction 0) or previous preset.

#include <cstdint>

#include "effects/core/CVidEff.h"

class CVisualAutomaticSwitch : public CVidEff {
 public:
  CVisualAutomaticSwitch(int32_t direction, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  void OnTriggerOn(void* argument) override;

 private:
  int32_t m_direction;
};
