#pragma once
// A rotating star glint at a random place, renewed every two durations.
// Placements come from a seedable generator.

#include <random>

#include "gfx/dib/CGuiSternPrimitive.h"
#include "skin/render/CGUIAnimation.h"

class CStarAnimation : public CGUIAnimation {
 public:
  void ComputeEffect() override;
  bool RenderFrame(int level, unsigned int elapsed) override;
  // Placements follow this seed from now on.
  void SeedPlacements(unsigned int seed) { m_random.seed(seed); }
  int GetRadiusFor(int level) const { return (level - 192) * m_size / 64; }

 private:
  void Place();
  // 0 to 32767, as the C library's rand.
  int Random();

  CGuiSternPrimitive m_star;
  int m_size = 15;
  int m_x = 0;
  int m_y = 0;
  float m_angle = 0;
  unsigned int m_placed = 0;
  std::minstd_rand m_random{1};
};
