#pragma once
// Turns 16-bit samples into float on their way through a chain. The work is
// the widening of the pulled input into its float processing format; the
// block routine leaves the samples as they are. It can be neither bypassed
// nor switched off, and searches that skip hidden effects pass over it.

#include "audio/effects/CAudioEffect.h"

class CAFXShortFloatConverter : public CAudioEffect {
 public:
  CAFXShortFloatConverter()
      : CAudioEffect(0, kCanCalc | kHasCalcBlock | kMakesFloat | kHidden | kNoBypass | kNoOff | 0x2000) {}
  int GetEffectId() override { return kShortFloatId; }
  const char* GetTypeName() override { return "short to float converter"; }
  // An output that stays 16-bit makes it pass the samples on unwidened.
  int ProduceBlock(void* data, int bytes, AudioBlockInfo* info, ChannelBufferList* channels) override;
};
