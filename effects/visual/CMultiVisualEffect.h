/*
 * OnTriggerOn selects m_current and then advances it, so GetCurrentVariant tells which variant the
 * next trigger will select, not the one selected last.
 */
#pragma once
// Steps its visualiser through its variants, one per trigger.

#include <cstdint>

#include "effects/core/CVidEff.h"

class CMultiVisualEffect : public CVidEff {
 public:
  CMultiVisualEffect(uint32_t variants, uint32_t kind, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  void OnTriggerOn(void* argument) override;

  uint32_t GetCurrentVariant() const { return m_current; }

 private:
  uint32_t m_variants;
  uint32_t m_current = 0;
  uint32_t m_kind;
};
