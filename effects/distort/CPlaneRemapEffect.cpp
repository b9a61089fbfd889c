/*
 * Sets the projection before remapping, so that a change can force the rebuild, and clears the
 * frame because pixels without a source keep their value.
 */
#include "effects/distort/CPlaneRemapEffect.h"

#include "effects/distort/CIplPlaneProjection.h"
#include "effects/distort/RemapThroughMaps.h"

CPlaneRemapEffect::CPlaneRemapEffect(CIplPlaneProjection* maps, int32_t strength, const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_maps(maps), m_strength(strength) {
  m_groupMask = CEffectMask(0x5);
}

void CPlaneRemapEffect::Process(BYTE*, int, int, int, int, CVidParam*) {
  if (!m_maps) return;
  m_maps->SetProjection(kWidthFactor, kScale);
  RemapThroughMaps(*m_maps, m_strength, true);
}
