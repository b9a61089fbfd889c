/*
 * Remaps the frame through ripple maps, passing the restart count as the strength so that Restart
 * forces a rebuild.
 */
#include "effects/distort/CMouseIsoSpeed.h"

#include "effects/distort/RemapThroughMaps.h"

CMouseIsoSpeed::CMouseIsoSpeed(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  m_groupMask = CEffectMask(0x1);
}

void CMouseIsoSpeed::Process(BYTE*, int, int, int, int, CVidParam*) { RemapThroughMaps(m_maps, m_generation.load(), false); }
