/*
 * Sends the host one selection per trigger; frames do nothing.
 */
#include "effects/visual/CMultiVisualEffect.h"

#include "effects/visual/IVisualiserHost.h"

CMultiVisualEffect::CMultiVisualEffect(uint32_t variants, uint32_t kind, const CVidEffDescriptor& descriptor)
    : CVidEff(descriptor), m_variants(variants), m_kind(kind) {
  m_groupMask = CEffectMask(0);
}

void CMultiVisualEffect::Process(BYTE*, int, int, int, int, CVidParam*) {}

void CMultiVisualEffect::OnTriggerOn(void*) {
  if (IVisualiserHost* host = IVisualiserHost::GetCurrent()) host->Select(m_kind, m_current);
  // Wraps after the last variant: 3 variants give 0, 1, 2, 0, even without a host.
  if (++m_current >= m_variants) m_current = 0;
}
