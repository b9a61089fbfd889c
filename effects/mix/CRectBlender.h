#pragma once
// Copies of a rectangle of one 24-bit frame into another, both clipped to
// the two frames: a weighted blend (or a plain copy once the source weight
// is near full), and a copy that leaves out near-black source pixels.
// Frames hold padded rows; `sourceX`, `sourceY` is the source point that
// lands on the rectangle's top-left corner.

#include <cstdint>

#include "platform/base/WinTypes.h"

class CRectBlender {
 public:
  // The target weight becomes (256 - a) modulo 256.
  void SetBlendAlpha(int a);
  // Both weights given: the blend runs while the target weight is above 9.
  void SetWeights(int a, int d);

  void BlendRect(uint8_t* target, int targetWidth, int targetHeight, const uint8_t* source, int sourceWidth,
                 int sourceHeight, const RECT& rectangle, int sourceX, int sourceY) const;

 private:
  unsigned m_a = 255;
  unsigned m_d = 1;
  bool m_bothGiven = false;
};

// A source pixel is copied only when its three bytes sum to more than the
// black-box limit.
void CopyBrightPixels(uint8_t* target, int targetWidth, int targetHeight, const uint8_t* source, int sourceWidth,
                      int sourceHeight, const RECT& rectangle, int sourceX, int sourceY);
