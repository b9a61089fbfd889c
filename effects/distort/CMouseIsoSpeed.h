#pragma once
// An interactive ripple over the whole frame; a right click restarts it.

#include <atomic>
#include <cstdint>

#include "effects/core/CVidEff.h"
#include "effects/distort/CIsoSpeedMap.h"

class CMouseIsoSpeed : public CVidEff {
 public:
  explicit CMouseIsoSpeed(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  // Any thread: the next frame rebuilds the map.
  void Restart() { ++m_generation; }
  int32_t GetGeneration() const { return m_generation.load(); }
  const CIplEffectMaps& GetMaps() const { return m_maps; }

 private:
  CIsoSpeedMap m_maps;
  std::atomic<int32_t> m_generation{0};
};
