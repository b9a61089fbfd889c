#pragma once
// Warms or cools the picture by a colour temperature shift, through
// per-channel tone tables rebuilt only when the strength changes.

#include <cstdint>

#include "effects/core/CVidEff.h"
#include "effects/tone/CToneTable.h"

class CColorTemperature : public CVidEff {
 public:
  explicit CColorTemperature(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  CToneTable m_table;
  int32_t m_strength = -10000;
};
