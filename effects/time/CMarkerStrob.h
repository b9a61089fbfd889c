#pragma once
// Holds the layer's picture while it is on; the song's markers switch it.

#include "effects/core/CVidEff.h"

class CMarkerStrob : public CVidEff {
 public:
  explicit CMarkerStrob(const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;
};
