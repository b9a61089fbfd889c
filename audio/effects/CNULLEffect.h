#pragma once
// The effect that does nothing: made switched off, so a chain passes its
// data straight through it.

#include "audio/effects/CAudioEffect.h"

class CNULLEffect : public CAudioEffect {
 public:
  CNULLEffect() : CAudioEffect(kSwitchedOff, kCanCalc | kHasCalcBlock) {}
  int GetEffectId() override { return kNullId; }
};
