/*
 * In mode 0 the level is pinned to 255 once the duration is over, which hides the base class's
 * swing.
 */
#include "skin/render/CBlitAnimation.h"

void CBlitAnimation::SetParameters(int mode, int low) {
  m_mode = mode;
  if (mode > 0) lowLevel = low;
}

bool CBlitAnimation::RenderFrame(int level, unsigned int elapsed) {
  if (m_mode != 0 && m_mode != 1) return true;
  if (m_mode == 0 && elapsed >= duration && !fadingOut) level = 255;
  return CGUIAnimation::RenderFrame(level, elapsed);
}
