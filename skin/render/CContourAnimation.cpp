/*
 * Dilates the saved pixels into the effect image, leaving the saved ones unchanged.
 */
#include "skin/render/CContourAnimation.h"

void CContourAnimation::ComputeEffect() {
  if (!effect || !saved) return;
  iplDilate(saved, effect, 1);
}
