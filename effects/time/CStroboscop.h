#pragma once
// Holds the layer's picture between beats: each context gets one frame
// through per period, 2^(a-1) times 7500 / tempo milliseconds (an eighth
// of a beat for exponent 1); exponent 0 ("Still image") holds every frame.

#include <cstdint>
#include <vector>

#include "effects/core/CVidEff.h"

class CStroboscop : public CVidEff {
 public:
  CStroboscop(int exponent, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  // `argument`: the layer's effect block; its picture is drawn again.
  void OnTriggerOff(void* argument) override;
  bool IsDue(int contextId);

  int GetMultiplier() const { return m_multiplier; }

 private:
  struct Context {
    int32_t id;
    int32_t due;
    int32_t skipped;
  };

  uint32_t m_periodStart = 0;
  int32_t m_started = 0;
  std::vector<Context> m_contexts;
  int m_multiplier;
};
