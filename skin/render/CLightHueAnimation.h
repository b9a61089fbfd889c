#pragma once
// Shifts lightness and hue; both 0 take the defaults 100 and -30.

#include "skin/render/CHLSAnimation.h"

class CLightHueAnimation : public CHLSAnimation {
 public:
  void SetParameters(int lightness, int hue) override;
};
