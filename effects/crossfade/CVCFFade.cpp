#include "effects/crossfade/CVCFFade.h"

#include "effects/core/CFadeMix.h"

void CVCFFade::Mix(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) {
  if (!crossfade::SameSize(target, other)) return;
  CFadeMix(progress).MixBytes(crossfade::Pixels(target), crossfade::Pixels(other), crossfade::PixelBytes(target));
}
