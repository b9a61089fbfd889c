#pragma once
// One of the library's fixed 3 x 3 or 5 x 5 filters over the current
// image-processing group's header. Built without a descriptor: identity,
// name, category and exclusion mask are taken as they stand.

#include <cstdint>

#include "effects/core/CVidEff.h"

// `filter` is the library's fixed-filter kind (2 vertical Sobel, 3
// horizontal Sobel, 4 and 5 Laplacian 3x3 and 5x5, 6 Gaussian 3x3).
class CIplFixedFilter : public CVidEff {
 public:
  CIplFixedFilter(int filter, const CVidEffDescriptor& entry);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  int32_t m_filter;
};
