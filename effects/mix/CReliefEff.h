#pragma once
// Lights and displaces a 24-bit frame by its own brightness gradient: where
// the gradient of the source passes the threshold radius, the pixel takes
// the target's pixel shifted by the gradient, plus the source shifted right
// by the mix shift, brightened or darkened by the gradient's size. The
// source is used as the working rows and changes; the last row of the
// target is left as it was.

#include <cstdint>

#include "effects/core/CVidMixEff.h"

class CReliefEff : public CVidMixEff {
 public:
  CReliefEff(int radius, int lightShift, int shadeShift, int mixShift)
      : m_radius(radius), m_lightShift(lightShift), m_shadeShift(shadeShift), m_mixShift(mixShift) {}

  void Apply(uint8_t* target, uint8_t* source, int width, int height);
  void Mix(uint8_t* target, uint8_t* source, int width, int height) override { Apply(target, source, width, height); }

 private:
  int m_radius;
  int m_lightShift;
  int m_shadeShift;
  int m_mixShift;
};
