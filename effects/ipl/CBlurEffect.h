#pragma once
// A box blur of the frame in place, 5 x 5 anchored at its centre.

#include "effects/core/CVidEff.h"

class CBlurEffect : public CVidEff {
 public:
  static constexpr int kKernelSize = 5;

  explicit CBlurEffect(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
};
