#pragma once
// A classic pixel operation of the catalogue: the first word of its identity
// is the flags word of ApplyPixelOperations. Built without a descriptor, so
// its exclusion mask keeps its own bit.

#include "effects/core/CVidEff.h"

class COldEffect : public CVidEff {
 public:
  explicit COldEffect(const CVidEffDescriptor& entry);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
};
