#pragma once
// A blend of two 24-bit pictures: every byte of the target becomes
// target * w / 256 + other * v / 256, each term truncated, with v = 255 - w
// unless the other weight was given. Given weights that reach 256 or more
// add: the byte is min(255, (target * w + other * v) / 256).

#include <cstddef>
#include <cstdint>

#include "effects/core/CVidMixEff.h"

class CFadeMix : public CVidMixEff {
 public:
  // A weight of 256 is 0: the weight is taken modulo 256.
  explicit CFadeMix(int w) : m_w(static_cast<unsigned>(w) & 255u), m_v(255u - m_w) {}
  CFadeMix(int w, int v) : m_w(static_cast<unsigned>(w) & 255u), m_v(static_cast<unsigned>(v) & 255u), m_keepV(true) {}

  // Both blocks hold the padded rows of a `width` x `height` picture.
  void Mix(uint8_t* target, uint8_t* other, int width, int height) override;
  void Mix(uint8_t* target, const uint8_t* other, int width, int height) const;
  // The same over a run of `bytes` bytes.
  void MixBytes(uint8_t* target, const uint8_t* other, size_t bytes) const;

 private:
  unsigned m_w;
  unsigned m_v;
  bool m_keepV = false;
};
