#pragma once
// An effect that leaves the frame alone: its bit is a switch other parts
// read ("No effect", "Reset all effects", the play speed entries). Built
// without a descriptor, so its exclusion mask keeps its own bit.

#include "effects/core/CVidEff.h"

class CDummyEffect : public CVidEff {
 public:
  explicit CDummyEffect(const CVidEffDescriptor& entry);
  void Process(BYTE*, int, int, int, int, CVidParam*) override {}
};
