#pragma once
// Maps pixel brightness through the palette the audio analysis currently
// chose (it switches palettes on beats); without one the frame stays.

#include "effects/core/CVidEff.h"

class CParamPalEffects : public CVidEff {
 public:
  explicit CParamPalEffects(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
};
