#pragma once
// The base of the effects that combine two 24-bit frames of one size in
// place: the frames hold padded rows (width x 3 rounded up to 4 bytes).

#include <cstdint>

class CVidMixEff {
 public:
  virtual ~CVidMixEff() = default;
  virtual void Mix(uint8_t* target, uint8_t* other, int width, int height) = 0;
};
