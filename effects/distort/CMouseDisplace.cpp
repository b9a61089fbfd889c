/*
 * Warps the frame through a swirl map that is kept from frame to frame and bent locally around the
 * pointer. SetPointer stores a position and raises m_pending; the next Process updates the maps,
 * adds the pull to them once and remaps the frame. The pulls add up in the kept maps until a new
 * generation or frame size rebuilds them.
 */
#include "effects/distort/CMouseDisplace.h"

#include <algorithm>
#include <cmath>

#include "effects/distort/RemapThroughMaps.h"
#include "platform/imaging/Ipl.h"

CMouseDisplace::CMouseDisplace(float scale, float angle, int32_t radius, float strength,
                               const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_maps(scale, angle), m_radius(radius), m_strength(strength) {
  m_groupMask = CEffectMask(0x1);
}

void CMouseDisplace::SetPointer(int x, int y) {
  m_mouseX = x;
  m_mouseY = y;
  m_pending = 1;
}

void CMouseDisplace::PullTowardsPointer(int height) {
  m_pending = 0;
  IplImage* xs = m_maps.GetXMap();
  IplImage* ys = m_maps.GetYMap();
  if (!xs || !ys || m_radius <= 0) return;
  // The pointer's row counts from the top, the maps' rows from the other end: at height 240, row
  // 40 becomes 200.
  const float px = static_cast<float>(m_mouseX), py = static_cast<float>(height - m_mouseY);
  const float r = static_cast<float>(m_radius);
  for (int y = std::max(0, static_cast<int>(py - r)); y < std::min(xs->height, static_cast<int>(py + r) + 1); ++y) {
    auto* rowX = reinterpret_cast<float*>(xs->imageData + static_cast<long>(y) * xs->widthStep);
    auto* rowY = reinterpret_cast<float*>(ys->imageData + static_cast<long>(y) * ys->widthStep);
    for (int x = std::max(0, static_cast<int>(px - r)); x < std::min(xs->width, static_cast<int>(px + r) + 1); ++x) {
      const float dx = px - static_cast<float>(x), dy = py - static_cast<float>(y);
      const float m = std::sqrt(dx * dx + dy * dy);
      if (m >= r) continue;
      // The pull fades to nothing at the radius. With radius 20 and strength 2, a pixel 10 columns
      // left of the pointer gets 10 * 2 * 10 / 20 = 10 added and so reads 10 columns further
      // right.
      rowX[x] += dx * m_strength * (r - m) / r;
      rowY[x] += dy * m_strength * (r - m) / r;
    }
  }
}

void CMouseDisplace::Process(BYTE*, int, int width, int height, int, CVidParam*) {
  // The pull changes the kept maps, so they are brought up to date first.
  const int32_t generation = m_generation.load();
  // The generation stands in for the strength, so a restart looks like a changed strength. It is
  // read once: a second read could see a newer value and rebuild the maps without the pull.
  m_maps.Update(width, height, generation);
  if (m_pending) PullTowardsPointer(height);
  RemapThroughMaps(m_maps, generation, false);
}
