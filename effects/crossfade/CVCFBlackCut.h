#pragma once
// The dip to black: the old picture darkens to black over the first half of
// the change, the new one rises from black over the second half.

#include "effects/crossfade/IVideoCrossfade.h"

class CVCFBlackCut : public IVideoCrossfade {
 public:
  void Mix(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) override;
};
