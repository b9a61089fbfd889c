#pragma once
// The fields of a video slot's effect block as the clip dialogs, the
// preview and the video monitor read them: which frames and streams of
// the file show, the eight trigger ranges, the play options, the mix and
// the effect choices. They are words of the block (CEffectBlock), which
// the song file stores whole, so their places are part of the file.

#include <cstdint>

#include "effects/core/CEffectBlock.h"
#include "effects/mix/LayerMix.h"

namespace clip {

constexpr int kSetupIndex = 0;
constexpr int kFirstStream = 1;
constexpr int kStreamEnd = 2;
constexpr int kFirstFrame = 3;
constexpr int kLastFrame = effectblock::kLastFrame;
constexpr int kCurrentFrame = effectblock::kCurrentFrame;
constexpr int kNewlyLoaded = 6;
// The preview window's own play position: a block handed to it keeps them.
constexpr int kOwnPosition1 = 7;
constexpr int kOwnPosition2 = 8;
constexpr int kStepWidth = 10;
constexpr int kJumpRequest = 11;
constexpr int kJumpFrame = 12;
constexpr int kRangeStart = 15;  // 8 words
constexpr int kRangeEnd = 23;    // 8 words
constexpr int kOptions = effectblock::kLayerFlags;
constexpr int kPlayState = effectblock::kLayerState;
constexpr int kMixMode = effectblock::kMixMode;
constexpr int kConfirmedMixMode = effectblock::kConfirmedMixMode;
constexpr int kBlackBoxLevel = effectblock::kBlackBoxLevel;
constexpr int kColourBoxLevel = effectblock::kColourBoxLevel;
constexpr int kBlueBoxLevel = effectblock::kBlueBoxLevel;
constexpr int kDialogMode = 59;
constexpr int kRangeEnabled = effectblock::kSlotEnabled;  // 8 words
constexpr int kRangeEffect = effectblock::kSlotMasks;     // 8 masks
constexpr int kMasterEffectCopy = effectblock::kActiveMask;
constexpr int kMasterEffect = effectblock::kSecondMask;
constexpr int kGhostLevel = effectblock::kGhostLevel;
constexpr int kStreamUrl = effectblock::kStreamPath;
constexpr int kMixLevel = effectblock::kLevel;
constexpr int kRangeDynamics = effectblock::kSlotRecords;  // 8 records of 6 words
constexpr int kDynamicsMode = effectblock::kFadeMode;
constexpr int kPrecalculateEffects = effectblock::kEffectsFirst;
constexpr int kKeepVideoMemory = 284;
constexpr int kSelected = 352;
constexpr int kMixLevel2 = effectblock::kLevel2;
// A slideshow source: its picture (a path of 260 bytes) and settings.
constexpr int kSlideshowPath = effectblock::kPicturePath;
constexpr int kSlideshowWholeFolder = 359;
constexpr int kSlideshowFade = 360;
constexpr int kSlideshowKeepProportions = 361;
constexpr int kSlideshowSeconds = 362;
constexpr int kSlideshowFadeMs = 363;
constexpr int kSlideshowState = effectblock::kSlideshowPosition;  // 3 words
constexpr int kRanges = 8;

// Bits of the options word.
constexpr uint32_t kPlaySteps = 0x1;
constexpr uint32_t kEndlessLoop = 0x2;
constexpr uint32_t kVelocityToBrightness = 0x4;
constexpr uint32_t kJumpIntoRange = 0x8;
constexpr uint32_t kEffectsDisabled = 0x20;
constexpr uint32_t kSourceLive = 0x40;
constexpr uint32_t kSourceVisuals = 0x400;
constexpr uint32_t kSourceAvi = 0x800;
constexpr uint32_t kSourceStream = 0x2000;
constexpr uint32_t kSourceSlideshow = 0x4000;
constexpr uint32_t kSourceVideoFile = 0x8000;
// What a new source keeps of the options.
constexpr uint32_t kKeptOnNewSource = 0x4F | 0xFFF00000u;

constexpr uint32_t kStandardMix = layermix::kStandard;

inline uint32_t Options(const CEffectBlock& block) { return static_cast<uint32_t>(block[kOptions]); }
inline void SetOptions(CEffectBlock& block, uint32_t value) { block[kOptions] = static_cast<int32_t>(value); }
inline void SetOption(CEffectBlock& block, uint32_t bit, bool on) {
  SetOptions(block, on ? Options(block) | bit : Options(block) & ~bit);
}
inline bool IsPlaying(const CEffectBlock& block) { return (block[kPlayState] & 1) != 0; }
inline void SetPlaying(CEffectBlock& block, bool on) {
  block[kPlayState] = on ? block[kPlayState] | 1 : block[kPlayState] & ~1;
}

}  // namespace clip
