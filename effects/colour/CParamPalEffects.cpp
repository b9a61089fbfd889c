/*
 * Asks the analysis for its palette again on each frame, so a switch shows at once, and maps
 * through CPalEffects with the plain channel sum as index.
 */
#include "effects/colour/CParamPalEffects.h"

#include "effects/colour/CPalEffects.h"
#include "effects/core/CVidParam.h"

CParamPalEffects::CParamPalEffects(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  m_groupMask = CEffectMask(0x4);
}

void CParamPalEffects::Process(BYTE* frame, int size, int width, int height, int, CVidParam* analysis) {
  const CVidEffPalette* palette = analysis ? analysis->GetCurrentPalette() : nullptr;
  if (palette) CPalEffects::MapThrough(*palette, false, frame, size, width, height);
}
