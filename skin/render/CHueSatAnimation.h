#pragma once
// Shifts hue and saturation; both 0 take the defaults -30 and -20.

#include "skin/render/CHLSAnimation.h"

class CHueSatAnimation : public CHLSAnimation {
 public:
  void SetParameters(int hue, int saturation) override;
};
