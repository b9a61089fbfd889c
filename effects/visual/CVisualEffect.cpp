/*
 * Merges its bits into the current group's request during Process; with no group published, the
 * frame's request is dropped.
 */
#include "effects/visual/CVisualEffect.h"

#include "effects/visual/CVisualEffectGroup.h"

CVisualEffect::CVisualEffect(uint32_t visualBits, const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_visualBits(visualBits) {
  m_groupMask = CEffectMask(0x8);
}

void CVisualEffect::Process(BYTE*, int, int, int, int, CVidParam*) {
  if (CVisualEffectGroup* group = CVisualEffectGroup::GetCurrent()) group->Request(m_visualBits);
}
