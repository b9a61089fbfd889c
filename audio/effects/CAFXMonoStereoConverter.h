#pragma once
// Turns mono into stereo on its way through a chain, each sample into both
// channels, through the widening of its stereo processing format. It can be
// neither bypassed nor switched off and is hidden from searches that skip
// hidden effects.

#include "audio/effects/CAudioEffect.h"

class CAFXMonoStereoConverter : public CAudioEffect {
 public:
  CAFXMonoStereoConverter()
      : CAudioEffect(0, kCanCalc | kHasCalcBlock | kMakesStereo | kHidden | kNoBypass | kNoOff | 0x2000) {}
  int GetEffectId() override { return kMonoStereoId; }
  const char* GetTypeName() override { return "mono to stereo converter"; }
};
