#pragma once
// The part of a frame a colour effect changes: a centred block of the
// effect region's size when the layer has a region that fits the frame,
// else the whole frame.

#include "platform/base/WinTypes.h"

class CVidParam;

struct EffectRegion {
  BYTE* start = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  bool whole = true;
};

EffectRegion FindEffectRegion(BYTE* frame, int width, int height, const CVidParam* analysis);
