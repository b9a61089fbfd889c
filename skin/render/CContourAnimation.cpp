#include "skin/render/CContourAnimation.h"

void CContourAnimation::ComputeEffect() {
  if (!effect || !saved) return;
  CopyImage(saved, effect);
  iplDilate(effect, effect, 1);
}
