#pragma once
// The effect block of a layer (1,500 bytes and 4 spare, as the song file's
// "AVII" chunk stores it): source kind, positions, eight effect slots with
// their masks and envelopes, paths, slideshow values and the destination
// rectangle. Held as the 32-bit words the file numbers; paths are bytes
// inside the words. The layer's parameter set is held beside the words: the
// file's slot for it (word 368) stays 0 in memory and on disk.

#include <cstdint>
#include <memory>

#include "effects/core/CEffectMask.h"
#include "platform/base/WinTypes.h"

class CEffectParamSet;

namespace effectblock {

constexpr int kWords = 376;
constexpr int kBytes = kWords * 4;  // 1,504
constexpr int kLayerNumber = 0;
constexpr int kLastFrame = 4;
constexpr int kCurrentFrame = 5;
constexpr int kLayerFlagWord = 9;
constexpr int kLayerFlags = 32;
constexpr int kLayerState = 33;
constexpr int kDim = 34;
constexpr int kOldMaskWords = 35;  // 35, 36: the active mask of the oldest blocks
constexpr int kMixMode = 35;
constexpr int kConfirmedMixMode = 37;
constexpr int kFrameWidth = 40;
constexpr int kFrameHeight = 41;
constexpr int kBlackBoxLevel = 42;
constexpr int kColourBoxLevel = 43;
constexpr int kBlueBoxLevel = 44;
constexpr int kSlotMaskWord0 = 51;  // 51-58
constexpr int kSlotEnabled = 60;    // 60-67
constexpr int kDoNotDraw = 69;
constexpr int kSlotMasks = 70;  // 8 masks of 9 words
constexpr int kMaskWords = 9;
constexpr int kActiveMask = 142;
constexpr int kSecondMask = 151;
constexpr int kGhostLevel = 160;
constexpr int kManualVisual = 161;
constexpr int kVersion = 165;
constexpr int kContextId = 166;
constexpr int kStreamPath = 167;  // 260 bytes
constexpr int kPathBytes = 260;
constexpr int kLevel = 232;
constexpr int kSlotRecords = 233;  // 8 records of 6 words
constexpr int kSlotRecordWords = 6;
constexpr int kFadeMode = 281;
constexpr int kNoVisualGroup = 282;
constexpr int kEffectsFirst = 283;
constexpr int kPicturePath = 285;  // 260 bytes
constexpr int kColour = 350;
constexpr int kFramesPerSecond = 351;
// Non-zero: the layer of a visual setup that takes the source mode's file
// (a video file, the slideshow's pictures).
constexpr int kTakesSourceFile = 352;
constexpr int kSongPosition = 354;  // 354-355
constexpr int kRemainder = 356;     // 356-357
constexpr int kSourceHandle = 358;
constexpr int kSlideshowPosition = 364;
constexpr int kShownWidth = 365;
constexpr int kShownHeight = 366;
constexpr int kLevel2 = 367;
constexpr int kParamSetSlot = 368;
constexpr int kDestination = 371;  // 371-374
constexpr int kCurrentVersion = 15;
// The visualiser of a visualiser layer, in words the layer editor leaves
// to the source: its number (0 the outside component, 1-10 built in), the
// keep-background flag and the options word; its text (a picture path)
// is the layer's path 167, which only streams use otherwise.
constexpr int kVisualRenderer = 7;
constexpr int kVisualKeepBackground = 8;
constexpr int kVisualOptions = 11;
constexpr int kVisualText = kStreamPath;

// Layer flag bits (word 32).
constexpr uint32_t kFlagPlayOnce = 0x1;
constexpr uint32_t kFlagLoop = 0x2;
constexpr uint32_t kFlagDim = 0x4;
constexpr uint32_t kSourceVisualiser = 0x400;
constexpr uint32_t kSourceVideoFile = 0x800;
constexpr uint32_t kSourceBitmapFile = 0x2000;
constexpr uint32_t kSourcePicture = 0x4000;
constexpr uint32_t kSourceLive = 0x8000;
constexpr uint32_t kFlagFollowSong = 0x100000;

// Trigger states of a slot record's sixth word.
constexpr int kSlotTrigger = 5;
constexpr int kEffectSlots = 8;
constexpr int32_t kTriggerOn = 1;
constexpr int32_t kTriggerOff = 2;

}  // namespace effectblock

class CEffectBlock {
 public:
  CEffectBlock();
  ~CEffectBlock();
  CEffectBlock(const CEffectBlock& other);
  CEffectBlock& operator=(const CEffectBlock& other);

  int32_t& operator[](int word) { return m_words[word]; }
  int32_t operator[](int word) const { return m_words[word]; }

  // The mask stored at `firstWord` (a count and eight words).
  CEffectMask GetMask(int firstWord) const;
  void SetMask(int firstWord, const CEffectMask& mask);
  CEffectMask GetSlotMask(int slot) const { return GetMask(effectblock::kSlotMasks + slot * effectblock::kMaskWords); }
  void SetSlotMask(int slot, const CEffectMask& mask) {
    SetMask(effectblock::kSlotMasks + slot * effectblock::kMaskWords, mask);
  }
  int32_t& SlotRecord(int slot, int field) {
    return m_words[effectblock::kSlotRecords + slot * effectblock::kSlotRecordWords + field];
  }
  // Triggers that no frame has taken yet are dropped.
  void ClearSlotTriggers() {
    for (int slot = 0; slot < effectblock::kEffectSlots; ++slot) SlotRecord(slot, effectblock::kSlotTrigger) = 0;
  }

  // The 260 bytes of a path field, always terminated.
  char* Path(int firstWord) { return reinterpret_cast<char*>(&m_words[firstWord]); }
  const char* Path(int firstWord) const { return reinterpret_cast<const char*>(&m_words[firstWord]); }
  int64_t GetPair(int firstWord) const;
  void SetPair(int firstWord, int64_t value);
  RECT GetDestination() const;

  // The layer's own parameter set (owned), or null.
  CEffectParamSet* GetParamSet() const { return m_paramSet.get(); }
  void SetParamSet(std::unique_ptr<CEffectParamSet> set);

 private:
  int32_t m_words[effectblock::kWords] = {};
  std::unique_ptr<CEffectParamSet> m_paramSet;
};
