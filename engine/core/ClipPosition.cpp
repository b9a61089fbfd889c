#include "engine/core/ClipPosition.h"

#include <cstdint>

#include "effects/core/CEffectBlock.h"

namespace {

using namespace effectblock;

// The clip's words as the clip dialogs name them.
constexpr int kClipFirstFrame = 3;
constexpr int kClipJumpRequest = 11;
constexpr int kClipJumpFrame = 12;
constexpr uint32_t kClipEndlessLoop = 0x2;
constexpr int kDefaultFramesPerSecond = 25;
// 354 the time of the last step, 355 whether one was taken, 356 the
// thousandths of a frame left over.
constexpr int kStepTime = kSongPosition;
constexpr int kStepTaken = kSongPosition + 1;
constexpr int kLeftOver = kRemainder;

}  // namespace

namespace clipposition {

void Step(CEffectBlock& clip, DWORD nowMs) {
  if (clip[kClipJumpRequest]) {
    clip[kCurrentFrame] = clip[kClipJumpFrame];
    clip[kClipJumpRequest] = 0;
    clip[kLeftOver] = 0;
  }
  const int32_t first = clip[kClipFirstFrame], last = clip[kLastFrame];
  if ((clip[kLayerState] & 1) == 0 || last < first) {
    // A clip at rest starts timing anew when it plays again.
    clip[kStepTaken] = 0;
    return;
  }
  const DWORD previous = static_cast<DWORD>(clip[kStepTime]);
  const bool timed = clip[kStepTaken] != 0;
  clip[kStepTime] = static_cast<int32_t>(nowMs);
  clip[kStepTaken] = 1;
  if (!timed) return;
  const int64_t fps = clip[kFramesPerSecond] > 0 ? clip[kFramesPerSecond] : kDefaultFramesPerSecond;
  const int64_t thousandths = static_cast<int64_t>(static_cast<DWORD>(nowMs - previous)) * fps + clip[kLeftOver];
  clip[kLeftOver] = static_cast<int32_t>(thousandths % 1000);
  int64_t frame = static_cast<int64_t>(clip[kCurrentFrame]) + thousandths / 1000;
  if (frame < first) frame = first;
  if (frame > last) {
    if (static_cast<uint32_t>(clip[kLayerFlags]) & kClipEndlessLoop) {
      frame = first + (frame - first) % (static_cast<int64_t>(last) - first + 1);
    } else {
      frame = last;
      clip[kLayerState] &= ~1;
      clip[kStepTaken] = 0;
    }
  }
  clip[kCurrentFrame] = static_cast<int32_t>(frame);
}

}  // namespace clipposition
