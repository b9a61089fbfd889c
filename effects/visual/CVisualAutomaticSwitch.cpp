/*
 * Passes a trigger on as a request to the current automatic visual, which carries it out in its
 * own Process; without one the trigger is dropped.
 */
#include "effects/visual/CVisualAutomaticSwitch.h"

#include "effects/visual/CAutomaticVisual.h"

CVisualAutomaticSwitch::CVisualAutomaticSwitch(int32_t direction, const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_direction(direction) {
  m_groupMask = CEffectMask(0);
}

void CVisualAutomaticSwitch::Process(BYTE*, int, int, int, int, CVidParam*) {}

void CVisualAutomaticSwitch::OnTriggerOn(void*) {
  CAutomaticVisual* automatic = CAutomaticVisual::GetCurrent();
  if (!automatic) return;
  if (m_direction == 0)
    automatic->RequestForward();
  else
    automatic->RequestBack();
}
