/*
 * Scales one picture at a time in place, choosing it by the half of the change.
 */
#include "effects/crossfade/CVCFBlackCut.h"

#include <algorithm>
#include <cstring>

namespace {

// byte = (byte * factor + 128) / 256 over a run of bytes.
void ScaleBytes(BYTE* bytes, size_t count, unsigned factor) {
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<BYTE>((bytes[i] * factor + 128u) >> 8);
}

}  // namespace

void CVCFBlackCut::Mix(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) {
  if (!crossfade::SameSize(target, other)) return;
  const size_t bytes = crossfade::PixelBytes(target);
  progress = std::clamp(progress, 0, 255);
  if (progress >= 128) {
    ScaleBytes(crossfade::Pixels(target), bytes, static_cast<unsigned>(2 * progress - 256));
    return;
  }
  // Header and pixels are copied together, replacing the target's content. The factor then falls
  // from 255 at progress 0 to 1 at 127; the other branch restarts from 0 at 128 and reaches 254.
  std::memcpy(target, other, sizeof(BITMAPINFOHEADER) + bytes);
  ScaleBytes(crossfade::Pixels(target), bytes, static_cast<unsigned>(255 - 2 * progress));
}
