/*
 * The defaults need both values at 0; (0, 30) leaves lightness as it is.
 */
#include "skin/render/CLightSatAnimation.h"

void CLightSatAnimation::SetParameters(int lightness, int saturation) {
  if (lightness == 0 && saturation == 0) lightness = -20, saturation = 30;
  lightnessShift = lightness;
  saturationShift = saturation;
}
