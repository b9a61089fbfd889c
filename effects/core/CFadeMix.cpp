/*
 * Blends one picture into another in place by fixed weights, timing each run; both Mix forms end
 * in MixBytes, which treats pixels and row padding alike.
 */
#include "effects/core/CFadeMix.h"

#include "app/perf/CAsynchPerformanceMeter.h"
#include "gfx/dib/DibPixelFunctions.h"

namespace {

CAsynchPerformanceMeter& FadeMixMeter() {
  static CAsynchPerformanceMeter meter("FadeMix", 25, "VideoEngine", nullptr, 0);
  return meter;
}

}  // namespace

void CFadeMix::Mix(uint8_t* target, uint8_t* other, int width, int height) {
  // The casts select the const overload; without them this call would recurse into itself.
  static_cast<const CFadeMix&>(*this).Mix(target, static_cast<const uint8_t*>(other), width, height);
}

void CFadeMix::Mix(uint8_t* target, const uint8_t* other, int width, int height) const {
  if (!target || !other || width <= 0 || height <= 0) return;
  MixBytes(target, other, static_cast<size_t>(DibStride(width, 24)) * static_cast<size_t>(height));
}

void CFadeMix::MixBytes(uint8_t* target, const uint8_t* other, size_t bytes) const {
  if (!target || !other || bytes == 0) return;
  CPerformanceMeterScope timing(&FadeMixMeter());
  const unsigned w = m_w;
  const unsigned v = m_keepV ? m_v : 255u - w;
  // Plain loops over contiguous bytes: the compiler vectorises them, with
  // the same bytes as the scalar form.
  if (m_keepV && w + v >= 256) {
    // One shift after adding: weights 200 and 100 on two bytes of 255 give 298, hence the clamp.
    for (size_t i = 0; i < bytes; ++i) {
      const unsigned sum = (target[i] * w + other[i] * v) >> 8;
      target[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
    return;
  }
  // Here the weights total at most 255, so the sum fits a byte.
  for (size_t i = 0; i < bytes; ++i) target[i] = static_cast<uint8_t>((target[i] * w >> 8) + (other[i] * v >> 8));
}
