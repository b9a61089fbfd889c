#pragma once
// An interactive ripple over the whole frame; a right click restarts it.

#include <cstdint>

#include "effects/core/CVidEff.h"
#include "effects/distort/CIsoSpeedMap.h"

class CMouseIsoSpeed : public CVidEff {
 public:
  explicit CMouseIsoSpeed(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  void Restart() { ++m_generation; }
  const CIplEffectMaps& GetMaps() const { return m_maps; }

 private:
  CIsoSpeedMap m_maps;
  int32_t m_generation = 0;
};
