#pragma once
// Shifts in hue, lightness and saturation. The conversion reads the pixel
// bytes in memory order as red, green, blue, so a picture's blue byte
// counts as red: the effects' colours were tuned that way.

#include "skin/render/CGUIAnimation.h"

class CHLSAnimation : public CGUIAnimation {
 public:
  void ComputeEffect() override;

 protected:
  int hueShift = 0;
  int lightnessShift = 0;
  int saturationShift = 0;
};
