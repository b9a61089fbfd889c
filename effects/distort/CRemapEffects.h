#pragma once
// Any map builder as an effect: the frame is remapped through the builder's
// maps at the effect's strength. The builder's own parameters come first,
// the strength ("Displacement") after them; an override lasts one frame.

#include <cstdint>

#include "effects/core/CVidEff.h"

class CIplEffectMaps;

class CRemapEffects : public CVidEff {
 public:
  // `maps` is not owned and must outlive the effect.
  CRemapEffects(CIplEffectMaps* maps, int32_t strength, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  void SetParam(const CEffectParamValue* value) override;
  void ResetParams() override;
  int GetParamCount() const override;
  int GetParamInfo(int id, CEffectParamValue* value, CString* name, CString* description) const override;

  int32_t GetStrength() const { return m_strength; }

 private:
  CIplEffectMaps* m_maps;
  int32_t m_defaultStrength;
  int32_t m_strength;
};
