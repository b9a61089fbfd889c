#pragma once
// Paints a rotating glow at the pointer once per request, tinted by the
// music palette's colour when one is chosen.

#include <cstdint>

#include "effects/core/CVidEff.h"
#include "effects/glow/CPointerGlow.h"

class CMouseResponse : public CVidEff {
 public:
  explicit CMouseResponse(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
  // Column and memory row of the next glow.
  void RequestPaint(int x, int y);

  float GetPhase() const { return m_phase; }

 private:
  CPointerGlow m_glow;
  int32_t m_mouseX = 0;
  int32_t m_mouseY = 0;
  int32_t m_busy = 0;
  int32_t m_pending = 0;
  int32_t m_size = 20;
  float m_phase = 0;
};
