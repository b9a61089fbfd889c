#pragma once
// A concave mirror: pulls pixels towards the centre by a factor that falls
// with the square of the distance over the strength. The factor is the one
// parameter; while it is overridden the map follows it every frame.

#include "effects/distort/CIplEffectMaps.h"

class CIplBonusMaps : public CIplEffectMaps {
 public:
  explicit CIplBonusMaps(float factor);
  bool NeedsRebuild() const override;
  void Prepare() override;
  void Compute(int x, int y, float* srcx, float* srcy) override;
  void SetParam(const CEffectParamValue* value) override;
  void ResetParams() override;
  int GetParamCount() const override { return 1; }
  int GetParamInfo(int index, CEffectParamValue* out, CString* name, CString* description) const override;

 private:
  float m_default;
  float m_factor;
  float m_cx = 0, m_cy = 0;
};
