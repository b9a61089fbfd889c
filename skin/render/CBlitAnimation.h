#pragma once
// Cross-fades to the image the button put into the effect buffer: mode 0
// holds it once faded in, mode 1 swings down to the second parameter; any
// other mode ends at once.

#include "skin/render/CGUIAnimation.h"

class CBlitAnimation : public CGUIAnimation {
 public:
  void SetParameters(int mode, int low) override;
  void ComputeEffect() override {}
  bool RenderFrame(int level, unsigned int elapsed) override;

 private:
  int m_mode = 0;
};
