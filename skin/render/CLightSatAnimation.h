#pragma once
// Shifts lightness and saturation; both 0 take the defaults -20 and 30.

#include "skin/render/CHLSAnimation.h"

class CLightSatAnimation : public CHLSAnimation {
 public:
  void SetParameters(int lightness, int saturation) override;
};
