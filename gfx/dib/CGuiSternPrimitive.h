#pragma once
// A glowing star with a number of rays, drawn into a 24-bit pixel buffer from
// a radial, an angular and a base curve (the sparkle of hovered buttons).

#include <cstdint>

#include "gfx/dib/CGuiFunction.h"

class CGuiSternPrimitive {
 public:
  CGuiSternPrimitive() = default;
  virtual ~CGuiSternPrimitive() = default;

  void SetCurves(const CGuiFunction::Params* radial, const CGuiFunction::Params* angular,
                 const CGuiFunction::Params* base);
  void SetShape(int size, int rays, float startAngle);
  uint8_t Intensity(float radius, float angle) const;
  uint8_t IntensityAt(int dx, int dy) const;
  // Rows of 3 × width + (width mod 4) bytes, row y at y × that stride; the
  // star is clipped at the buffer's edges.
  void Draw(uint8_t* buffer, int width, int height, int cx, int cy, int size, int rays, float startAngle,
            bool additive);

 private:
  int m_additive = 1;
  int m_size = 20;
  int m_rays = 5;
  float m_startAngle = 0.0f;
  CGuiFunction m_radial;
  CGuiFunction m_angular;
  CGuiFunction m_base;
};
