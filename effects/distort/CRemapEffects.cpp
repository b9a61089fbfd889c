/*
 * Remaps the frame through a builder's maps and joins two sets of parameters into one list. Ids
 * below the builder's count are passed on to it, and the id equal to that count is the strength
 * kept here.
 */
#include "effects/distort/CRemapEffects.h"

#include "effects/distort/CIplEffectMaps.h"
#include "effects/distort/RemapThroughMaps.h"

CRemapEffects::CRemapEffects(CIplEffectMaps* maps, int32_t strength, const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_maps(maps), m_defaultStrength(strength), m_strength(strength) {
  m_groupMask = CEffectMask(0x5);
}

void CRemapEffects::Process(BYTE*, int, int, int, int, CVidParam*) {
  if (m_maps) RemapThroughMaps(*m_maps, m_strength, false);
}

void CRemapEffects::SetParam(const CEffectParamValue* value) {
  if (!value || !m_maps) return;
  // With a builder that has one parameter, id 0 goes to the builder and id 1 sets the strength;
  // other ids are ignored.
  const int own = m_maps->GetParamCount();
  if (value->id >= 0 && value->id < own)
    m_maps->SetParam(value);
  else if (value->id == own)
    m_strength = static_cast<int32_t>(value->value[0]);
}

void CRemapEffects::ResetParams() {
  if (m_maps) m_maps->ResetParams();
  m_strength = m_defaultStrength;
}

int CRemapEffects::GetParamCount() const { return (m_maps ? m_maps->GetParamCount() : 0) + 1; }

int CRemapEffects::GetParamInfo(int id, CEffectParamValue* value, CString* name, CString* description) const {
  const int own = m_maps ? m_maps->GetParamCount() : 0;
  if (id >= 0 && id < own) {
    const int result = m_maps->GetParamInfo(id, value, name, description);
    // Set after the builder's call, so the mask names this effect whatever the builder wrote
    // there.
    if (value) value->mask = m_identity;
    return result;
  }
  if (id != own) return 0;
  if (value) {
    value->mask = m_identity;
    value->id = own;
    value->type = kParamInt;
    // Reports the default, not a current override; a negative strength travels as its unsigned bit
    // pattern.
    value->value[0] = static_cast<uint32_t>(m_defaultStrength);
    value->value[1] = 0;
  }
  if (name) *name = "Displacement";
  if (description)
    *description = "General parameters for displacement effect \r\n The definition depends on the corresponding effect.";
  return 1;
}
