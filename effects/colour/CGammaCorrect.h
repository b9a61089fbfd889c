#pragma once
// Gamma, contrast, brightness and the selective (shadow, mid, bright range)
// corrections through one tone table, rebuilt only when strength, position,
// width or the partial switch change. Strength 0 leaves the frame alone.

#include <cstdint>

#include "effects/core/CVidEff.h"
#include "effects/tone/CToneTable.h"

class CGammaCorrect : public CVidEff {
 public:
  // Type 1 contrast, 2 shadows, 3 bright ranges, 4 brightness, 5 mid-tones;
  // any other type is the gamma curve with position, width and partial
  // switch as parameters.
  CGammaCorrect(int type, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  CToneTable m_table;
  bool m_dynamic = false;
  uint32_t m_kind = ToneGamma;
  int32_t m_strength = 10000;
  int32_t m_position = 0;
  int32_t m_width = 0;
  int32_t m_partial = 0;
};
