#pragma once
// Collects the visualisers requested during a layer's frame and hands them
// to the visualiser host at its end. A layer in manual mode names its
// visuals itself; otherwise three frames without any request restart the
// automatic visual. The catalogue makes one and publishes it.

#include <cstdint>

#include "effects/core/CVidEffGroup.h"

class CVisualEffectGroup : public CVidEffGroup {
 public:
  CVisualEffectGroup();
  ~CVisualEffectGroup() override;

  void Begin(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis,
             CEffectBlock* setup) override;
  void End() override;
  void Request(uint32_t bits) { m_requested |= static_cast<int32_t>(bits); }
  uint32_t GetRequested() const { return static_cast<uint32_t>(m_requested); }

  static CVisualEffectGroup* GetCurrent();
  static void SetCurrent(CVisualEffectGroup* group);

 private:
  int32_t m_requested = 0;
  int32_t m_manual = 0;
  int32_t m_manualNumber = 0;
  int32_t m_idle = 0;
};
