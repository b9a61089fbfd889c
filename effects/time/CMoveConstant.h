#pragma once
// Shifts the picture by a fixed share of the frame every frame, reversing
// the horizontal direction on a beat (at most once in 250 frames). With the
// music flag the vertical step follows the loudest band.

#include <cstdint>

#include "effects/core/CVidEff.h"

class CMoveConstant : public CVidEff {
 public:
  // `dx`, `dy`: percent of the frame per frame.
  CMoveConstant(int32_t dx, int32_t dy, const CVidEffDescriptor& descriptor, int32_t music);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

  int32_t GetDx() const { return m_dx; }

 private:
  int32_t m_dx;
  int32_t m_dy;
  int32_t m_countdown = 100;
  int32_t m_music;
};
