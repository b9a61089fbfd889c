#pragma once
// Follows the edges of a source picture: where the brightness jumps between
// neighbours, the pixel is taken from further along the jump. Strength 0
// samples every pixel with a strong pull; 1 a 5 x 5 grid with a weak one.

#include "platform/base/WinTypes.h"
#include "effects/distort/CIplEffectMaps.h"

class CIplInvovMaps : public CIplEffectMaps {
 public:
  CIplInvovMaps();
  // A 24-bit frame of the size the maps are built for, rows padded to 4
  // bytes; null gives the identity.
  void SetSource(const BYTE* pixels) { m_source = pixels; }
  void Prepare() override;
  void Compute(int x, int y, float* srcx, float* srcy) override;

 private:
  float Level(int x, int y) const;

  const BYTE* m_source = nullptr;
  float m_pull = 0.6f;
  float m_threshold = 25;
  long m_stride = 0;
};
