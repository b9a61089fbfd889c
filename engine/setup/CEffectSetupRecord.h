#pragma once
// One video layer of an arrangement (3,560 bytes in its stored form): the
// track header, the media-file record of the layer's source, the effect
// block and the audio-analysis block. An arrangement holds 24 of them.

#include <cstddef>
#include <cstdint>

#include "effects/core/CEffectBlock.h"

class CEffectMask;
class CFileInfo;
class ILayerAudioBuffer;

class CEffectSetupRecord {
 public:
  static constexpr size_t kHeaderBytes = 640;
  static constexpr size_t kSplitBytes = 644;  // the header and 4 bytes of the file record
  static constexpr size_t kFileRecordBytes = 1328;
  static constexpr size_t kAudioWords = 21;  // 84 bytes
  static constexpr size_t kAudioBytes = kAudioWords * 4;
  static constexpr size_t kLayerKindOffset = 568;
  static constexpr int32_t kVideoLayerInUse = 3;

  CEffectSetupRecord();

  // The defaults of a fresh layer. Slot masks whose default has no bit in
  // `catalogue` (the effects that exist) are left empty.
  void ResetEffects(const CEffectMask& catalogue);
  // The audio-analysis block's reset values; the layer's buffer is reset too.
  void ResetAudio();
  // Puts a media file into the layer; 1.
  int SetUpFromMediaFile(const CFileInfo& file);

  int32_t GetLayerKind() const;
  void SetLayerKind(int32_t kind);
  void SetHeaderWord(size_t offset, int32_t value);
  int32_t GetHeaderWord(size_t offset) const;
  // A path field of the effect block; false (and nothing changed) when the
  // path does not fit its 260 bytes.
  bool SetBlockPath(int firstWord, const char* path);

  // The OR of the flag words of the layers whose state is exactly 1.
  static uint32_t SumLayerFlags(const CEffectSetupRecord* records, int count);

  uint8_t header[kHeaderBytes] = {};
  uint8_t fileRecord[kFileRecordBytes] = {};
  CEffectBlock block;
  // Word 0 is the buffer's slot of the stored form: always 0 here.
  int32_t audio[kAudioWords] = {};
  ILayerAudioBuffer* audioBuffer = nullptr;  // not owned
};
