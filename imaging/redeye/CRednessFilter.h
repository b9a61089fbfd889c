#pragma once
// How red each pixel is against its green and blue, for the diagnostic
// pictures of the red-eye search.

#include "imaging/redeye/CImageFilter.h"

class CRednessFilter : public CImageFilter {
 public:
  using CImageFilter::CImageFilter;
  double PixelResponse(const BYTE* pixel, int row, int column) override;
  // ln(R² / (B² + G² + 1) + 1) of a blue, green, red pixel.
  static double Redness(const BYTE* pixel);
};
