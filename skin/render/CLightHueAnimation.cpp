/*
 * Sets the shifts that ComputeEffect reads right afterwards in Start.
 */
#include "skin/render/CLightHueAnimation.h"

void CLightHueAnimation::SetParameters(int lightness, int hue) {
  if (lightness == 0 && hue == 0) lightness = 100, hue = -30;
  lightnessShift = lightness;
  hueShift = hue;
}
