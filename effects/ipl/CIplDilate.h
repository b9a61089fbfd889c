#pragma once
// Dilation (the brightest neighbour wins), iterated, over the current
// image-processing group's header. Built without a descriptor: identity,
// name, category and exclusion mask are taken as they stand.

#include <cstdint>

#include "effects/core/CVidEff.h"

class CIplDilate : public CVidEff {
 public:
  explicit CIplDilate(const CVidEffDescriptor& entry);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  int32_t m_iterations = 4;
};
