#pragma once
// The three colour bytes of every pixel rotated: (b0, b1, b2) -> (b2, b0, b1).

#include "skin/render/CGUIAnimation.h"

class CFCAnimation : public CGUIAnimation {
 public:
  void ComputeEffect() override;
};
