#pragma once
// A light patch from one of three palette images added at a random place,
// renewed every two durations. The palette images are program data
// ("Palette\blend1.jpg" ... "blend3.jpg" beside the program), loaded once
// for all sparkle effects of the process and released with the last one.

#include <random>

#include "skin/render/CGUIAnimation.h"
#include "skin/render/CGuiRectBlend.h"

class CRV_DIB;

class CSparkleAnimation : public CGUIAnimation {
 public:
  // Palette 2 or 3; any other number takes palette 1.
  explicit CSparkleAnimation(int palette);
  ~CSparkleAnimation() override;

  void ComputeEffect() override;
  bool RenderFrame(int level, unsigned int elapsed) override;
  void SeedPlacements(unsigned int seed) { m_random.seed(seed); }
  bool HasPalette() const { return m_palette != nullptr; }

 private:
  void Place();

  CGuiRectBlend m_blend;
  int m_x = 0;
  int m_y = 0;
  unsigned int m_placed = 0;
  int m_valid = 0;
  const CRV_DIB* m_palette = nullptr;
  std::minstd_rand m_random{1};
};
