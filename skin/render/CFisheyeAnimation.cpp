/*
 * Remaps the saved pixels through maps fitted to the picture's size, and pins the level at 255
 * after the duration unless fading out.
 */
#include "skin/render/CFisheyeAnimation.h"

void CFisheyeAnimation::ComputeEffect() {
  if (!effect || !saved || !m_maps.Update(width, height, 2)) return;
  iplRemap(saved, m_maps.mapX, m_maps.mapY, effect, IPL_INTER_LINEAR);
}

bool CFisheyeAnimation::RenderFrame(int level, unsigned int elapsed) {
  if (elapsed >= duration && !fadingOut) level = 255;
  return CGUIAnimation::RenderFrame(level, elapsed);
}
