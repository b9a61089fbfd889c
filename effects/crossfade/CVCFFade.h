#pragma once
// The cross-dissolve: the plain weighted blend of the two pictures.

#include "effects/crossfade/IVideoCrossfade.h"

class CVCFFade : public IVideoCrossfade {
 public:
  void Mix(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) override;
};
