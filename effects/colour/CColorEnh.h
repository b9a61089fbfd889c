#pragma once
// Brightens: every byte of the frame, padding included, gains a constant,
// stopping at 255.

#include "effects/core/CVidEff.h"

class CColorEnh : public CVidEff {
 public:
  CColorEnh(int value, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

 private:
  BYTE m_value;
};
