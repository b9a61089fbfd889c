#include "gfx/dib/CGuiSternPrimitive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void CGuiSternPrimitive::SetCurves(const CGuiFunction::Params* radial, const CGuiFunction::Params* angular,
                                   const CGuiFunction::Params* base) {
  m_radial.SetParams(radial);
  m_angular.SetParams(angular);
  m_base.SetParams(base);
}

void CGuiSternPrimitive::SetShape(int size, int rays, float startAngle) {
  m_size = size;
  m_rays = rays;
  m_startAngle = startAngle;
}

uint8_t CGuiSternPrimitive::Intensity(float radius, float angle) const {
  if (m_rays <= 0 || m_size == 0) return 0;
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(m_rays);
  float next = m_startAngle;
  // Bounded so that a huge angle cannot keep the loop going for long.
  for (int i = 0; next <= angle && i < 100000; ++i) next += step;
  const float toNext = next - angle;
  const float toPrevious = angle - (next - step);
  const float size = static_cast<float>(m_size);
  const float v = m_base.Evaluate(radius / size) +
                  (m_angular.Evaluate(radius * toNext / size) + m_angular.Evaluate(radius * toPrevious / size)) *
                      m_radial.Evaluate(radius / size);
  if (v < 0.0f || std::isnan(v)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 256.0f);
}

uint8_t CGuiSternPrimitive::IntensityAt(int dx, int dy) const {
  const float r = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
  if (r < 0.1f) return 255;
  float angle = std::atan2(static_cast<float>(dy), static_cast<float>(dx));
  if (angle < 0) angle += 2.0f * std::numbers::pi_v<float>;
  return Intensity(r, angle);
}

void CGuiSternPrimitive::Draw(uint8_t* buffer, int width, int height, int cx, int cy, int size, int rays,
                              float startAngle, bool additive) {
  m_additive = additive ? 1 : 0;
  SetShape(size, rays, startAngle);
  const CGuiFunction::Params radial{1, 6, {1.0f, 0.0f, 0, 0, 0, 0}, {0, 0}};
  const CGuiFunction::Params angular{4, 6, {1.0f, 0.1f, 0.1f, 0.9f, 0.01f, 0.0f}, {0, 0}};
  const CGuiFunction::Params base{4, 6, {0.7f, 0.2f, 0.1f, 0.4f, 0.0f, 0.0f}, {0, 0}};
  SetCurves(&radial, &angular, &base);
  if (!buffer || width <= 0 || height <= 0) return;
  const int stride = 3 * width + width % 4;
  for (int dy = std::max(-size, -cy); dy < std::min(size, height - cy); ++dy) {
    for (int dx = std::max(-size, -cx); dx < std::min(size, width - cx); ++dx) {
      const uint8_t v = IntensityAt(dx, dy);
      uint8_t* p = buffer + static_cast<size_t>(cy + dy) * stride + static_cast<size_t>(cx + dx) * 3;
      for (int c = 0; c < 3; ++c) p[c] = additive ? static_cast<uint8_t>(std::min(255, p[c] + v)) : v;
    }
  }
}
