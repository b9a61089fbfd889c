#include "skin/render/CStarAnimation.h"

#include "platform/kernel/Time.h"

int CStarAnimation::Random() { return static_cast<int>(m_random() % 32768u); }

void CStarAnimation::Place() {
  m_placed = timeGetTime();
  m_x = static_cast<int>(static_cast<double>(Random()) * width / 32767);
  m_y = static_cast<int>(static_cast<double>(Random()) * height / 32767);
}

void CStarAnimation::ComputeEffect() {
  lowLevel = 64;
  Place();
  m_size = 15;
  m_angle = 0;
}

bool CStarAnimation::RenderFrame(int level, unsigned int) {
  if (timeGetTime() - m_placed > 2 * duration) Place();
  mix.factor = level;
  if (!live || !saved || bitCount != 24) return level < 5 && fadingOut;
  CopyImage(saved, live);
  if (level >= 193) {
    m_angle += 0.0942f;
    if (m_angle >= 1.0471976f) m_angle -= 1.0471976f;
    const int radius = GetRadiusFor(level);
    if (radius > 0)
      m_star.Draw(reinterpret_cast<unsigned char*>(live->imageData), width, height, m_x, m_y, radius, 6, m_angle,
                  true);
  }
  return level < 5 && fadingOut;
}
