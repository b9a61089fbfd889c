/*
 * Sets the current stroboscope group's hold on every Process call, and does nothing when no group
 * is published.
 */
#include "effects/time/CMarkerStrob.h"

#include "effects/time/CStroboscopEffectGroup.h"

CMarkerStrob::CMarkerStrob(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  m_groupMask = CEffectMask(0x10);
}

void CMarkerStrob::Process(BYTE*, int, int, int, int, CVidParam*) {
  if (CStroboscopEffectGroup* group = CStroboscopEffectGroup::GetCurrent()) group->SetHold(1);
}
