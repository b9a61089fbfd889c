#pragma once
// The forward two-dimensional DCT of an 8 x 8 block of bytes, orthonormal
// (the DC term is the block sum / 8), as the colour-layout adapter uses it.
// The transform itself is the platform's exact block DCT.

#include "libs/lentix/IppImage.h"

class IppiTransforms {
 public:
  IppiTransforms();
  virtual ~IppiTransforms() = default;

 protected:
  IppImageC1<float> m_input;
  IppImageC1<float> m_result;
};

class IppiDCT : public IppiTransforms {
 public:
  IppiDCT();
  // out[u * 8 + v]: row u the vertical frequency, column v the horizontal.
  void Forward(const unsigned char block[64], float out[64]);
};
