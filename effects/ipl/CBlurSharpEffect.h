#pragma once
// Sharpens (positive strength, a 3 x 3 kernel) or softens (negative
// strength, kernels of 3 to 9 cells a side) with one convolution that sums
// to 1, so flat areas keep their level. Strength 0 is the identity.

#include <cstdint>
#include <vector>

#include "effects/core/CVidEff.h"

class CBlurSharpEffect : public CVidEff {
 public:
  explicit CBlurSharpEffect(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

  // The kernel for `strength`, row by row, and its side.
  static std::vector<double> KernelWeights(int32_t strength, int* side);

 private:
  int32_t m_strength = 0;
};
