/*
 * A single 0 is kept and leaves that channel unshifted.
 */
#include "skin/render/CHueSatAnimation.h"

void CHueSatAnimation::SetParameters(int hue, int saturation) {
  if (hue == 0 && saturation == 0) hue = -30, saturation = -20;
  hueShift = hue;
  saturationShift = saturation;
}
