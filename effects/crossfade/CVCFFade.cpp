#include "effects/crossfade/CVCFFade.h"

#include <algorithm>

#include "effects/core/CFadeMix.h"

void CVCFFade::Mix(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) {
  if (!crossfade::SameSize(target, other)) return;
  // A progress outside 0-255 is the nearer end, not a weight modulo 256.
  CFadeMix(std::clamp(progress, 0, 255)).MixBytes(crossfade::Pixels(target), crossfade::Pixels(other), crossfade::PixelBytes(target));
}
