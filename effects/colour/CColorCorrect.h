#pragma once
// Tints towards a target colour (a hue angle) by a strength, through
// per-channel tone tables rebuilt only when the two values change.

#include <cstdint>

#include "effects/core/CVidEff.h"
#include "effects/tone/CToneTable.h"

class CColorCorrect : public CVidEff {
 public:
  explicit CColorCorrect(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  CToneTable m_table;
  int32_t m_strength = 500;
  int32_t m_target = 0xFFFF;
};
