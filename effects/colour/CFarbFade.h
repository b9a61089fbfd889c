#pragma once
// Darkens: every byte of the frame, padding included, loses a constant,
// stopping at 0.

#include "effects/core/CVidEff.h"

class CFarbFade : public CVidEff {
 public:
  CFarbFade(const CVidEffDescriptor& descriptor, int value);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  BYTE m_value;
};
