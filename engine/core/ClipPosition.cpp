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
// The switches of the catalogue's "Half speed", "Double speed" and "Play
// backwards" (bits 7, 8, 9 of a mask's first word).
constexpr uint32_t kHalfSpeed = 0x80;
constexpr uint32_t kDoubleSpeed = 0x100;
constexpr uint32_t kBackwards = 0x200;
// 354 the time of the last step, 355 whether one was taken, 356 the
// thousandths of a frame left over.
constexpr int kStepTime = kSongPosition;
constexpr int kStepTaken = kSongPosition + 1;
constexpr int kLeftOver = kRemainder;

}  // namespace

namespace clipposition {

uint32_t SpeedSwitches(const CEffectBlock& clip) {
  uint32_t bits = clip.GetMask(kActiveMask).Word(0);
  for (int slot = 0; slot < 8; ++slot)
    if (clip[kSlotEnabled + slot]) bits |= clip.GetSlotMask(slot).Word(0);
  return bits & (kHalfSpeed | kDoubleSpeed | kBackwards);
}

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
  int64_t fps = clip[kFramesPerSecond] > 0 ? clip[kFramesPerSecond] : kDefaultFramesPerSecond;
  const uint32_t speed = SpeedSwitches(clip);
  // Both switches together leave the rate as it is.
  int64_t rateNumerator = 1, rateDenominator = 1;
  if (speed & kDoubleSpeed) rateNumerator = 2;
  if (speed & kHalfSpeed) rateDenominator = 2;
  const int64_t thousandths =
      static_cast<int64_t>(static_cast<DWORD>(nowMs - previous)) * fps * rateNumerator / rateDenominator +
      clip[kLeftOver];
  clip[kLeftOver] = static_cast<int32_t>(thousandths % 1000);
  const int64_t step = thousandths / 1000;
  const bool backwards = (speed & kBackwards) != 0;
  int64_t frame = static_cast<int64_t>(clip[kCurrentFrame]) + (backwards ? -step : step);
  const bool loops = (static_cast<uint32_t>(clip[kLayerFlags]) & kClipEndlessLoop) != 0;
  const int64_t length = static_cast<int64_t>(last) - first + 1;
  // A frame outside the clip on the side it comes from enters at that end.
  if (!backwards && frame < first) frame = first;
  if (backwards && frame > last) frame = last;
  if (frame > last || frame < first) {
    if (loops) {
      frame = first + ((frame - first) % length + length) % length;
    } else {
      // Played to its end: the last frame forwards, the first backwards.
      frame = backwards ? first : last;
      clip[kLayerState] &= ~1;
      clip[kStepTaken] = 0;
    }
  }
  clip[kCurrentFrame] = static_cast<int32_t>(frame);
}

}  // namespace clipposition
