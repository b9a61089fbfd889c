#pragma once
// The picture dilated once (3 x 3).

#include "skin/render/CGUIAnimation.h"

class CContourAnimation : public CGUIAnimation {
 public:
  CContourAnimation() { lowLevel = 0; }
  void ComputeEffect() override;
};
