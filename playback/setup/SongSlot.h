#pragma once
// Where a song setup keeps its fields inside the stored blocks of a slot
// record (the 640-byte parameter block and the 84-byte audio block) and of
// the song (the 64-byte header and the 32-byte track records). The files
// store these blocks whole, so the offsets are part of the song file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/records/PlayerFileRecord.h"

namespace songslot {

// Parameter block.
constexpr size_t kUsed = 0;
constexpr size_t kMidiChannel = 4;
constexpr size_t kKeyLow = 8;
constexpr size_t kKeyHigh = 12;
constexpr size_t kVelocityLow = 16;
constexpr size_t kVelocityHigh = 20;
constexpr size_t kTranspose = 24;
constexpr size_t kTriggerFlags = 28;
constexpr size_t kKeyMap = 32;  // 128 bytes
constexpr size_t kName = 160;   // 20 characters
constexpr size_t kNameBytes = 20;
constexpr size_t kOptionBytes = 180;  // 5 bytes
constexpr size_t kType = 188;
constexpr size_t kRootKey = 192;
constexpr size_t kIntTempo = 196;
constexpr size_t kTempo = 200;  // float
constexpr size_t kBeatLength = 204;
constexpr size_t kPendingSeek = 208;
constexpr size_t kStoredNote = 212;
constexpr size_t kPendingSeekBytes = 216;  // 64-bit
constexpr size_t kStoredVelocity = 224;
constexpr size_t kNoteHeld = 228;
constexpr size_t kStoredFileName = 300;  // 260 characters
constexpr size_t kStoredFileNameBytes = 260;
constexpr size_t kKind = 568;
constexpr size_t kSlotNumber = 572;
constexpr size_t kSongNumber = 576;
constexpr size_t kFormatWord = 600;

// Slot types and kinds.
constexpr int32_t kTypeKeyMapped = 1;
constexpr int32_t kTypeMidi = 2;
constexpr int32_t kTypeAudioObject = 4;
constexpr int32_t kKindEmpty = 1;
constexpr int32_t kKindAudio = 2;
constexpr int32_t kKindVideo = 3;
constexpr int32_t kKindTrackPlaceholder = 4;
constexpr int32_t kKindMidiSample = 5;
constexpr int32_t kFormatCurrent = 0x10;
constexpr int32_t kFormatFirstSlot = 0x08;

// Audio block words.
constexpr size_t kAudioVolume = 12 / 4;
constexpr size_t kAudioSampleRate = 16 / 4;
constexpr size_t kAudioPan = 20 / 4;
constexpr size_t kAudioChannel = 24 / 4;
constexpr size_t kAudioFlags = 28 / 4;
constexpr size_t kAudioPlayFlags = 32 / 4;
constexpr size_t kAudioFade = 36 / 4;
constexpr size_t kAudioTrackNumber = 40 / 4;
constexpr size_t kAudioVelocityVolume = 44 / 4;
constexpr size_t kAudioLoopStart = 52 / 4;
constexpr size_t kAudioStream = 56 / 4;
constexpr size_t kAudioStartOffset = 60 / 4;
constexpr size_t kAudioEndOffset = 64 / 4;
constexpr int32_t kAudioLoop = 0x01;
constexpr int32_t kAudioNoteOnPending = 0x02;
constexpr int32_t kAudioStartsSilent = 0x04;
constexpr int32_t kAudioStreamed = 0x100;
constexpr int32_t kAudioTempoFit = 0x1000;
// Play flags.
constexpr int32_t kPlayNoteOffPending = 0x02;

// Song header.
constexpr size_t kHeaderBytes = 64;
constexpr size_t kHeaderTempo = 0;       // double
constexpr size_t kHeaderPitch = 8;       // double
constexpr size_t kHeaderFlags = 16;      // int
constexpr size_t kHeaderTempoAdjust = 20;  // double
constexpr size_t kHeaderBaseTempo = 28;  // double
constexpr size_t kHeaderLengthMs = 36;
constexpr size_t kHeaderStartMarker = 40;
constexpr size_t kHeaderEndMarker = 44;
// The place of a song embedded in a play list, at the time it was written.
constexpr size_t kHeaderEntryNumber = 48;
constexpr int32_t kHeaderTempoInHeader = 0x01;
constexpr int32_t kHeaderLengthFromRecord = 0x80;

// Track record (32 bytes): index, volume, pan, gain, four filter settings.
constexpr size_t kTrackBytes = 32;
constexpr size_t kTrackIndex = 0;
constexpr size_t kTrackVolume = 4;
constexpr size_t kTrackPan = 8;
constexpr size_t kTrackGain = 12;
constexpr size_t kTrackFilters = 16;
// The older track record: an engine channel as it lay in memory.
constexpr size_t kOldTrackBytes = 160;
constexpr size_t kOldTrackVolume = 12;
constexpr size_t kOldTrackPan = 16;
constexpr size_t kOldTrackGain = 20;
constexpr size_t kOldTrackFilters = 28;

inline int32_t GetInt(const uint8_t* block, size_t offset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(block[offset + i]) << (8 * i);
  return static_cast<int32_t>(v);
}

inline void SetInt(uint8_t* block, size_t offset, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) block[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline int64_t GetInt64(const uint8_t* block, size_t offset) {
  return static_cast<int64_t>(static_cast<uint32_t>(GetInt(block, offset))) |
         (static_cast<int64_t>(GetInt(block, offset + 4)) << 32);
}

inline void SetInt64(uint8_t* block, size_t offset, int64_t value) {
  SetInt(block, offset, static_cast<int32_t>(value & 0xFFFFFFFF));
  SetInt(block, offset + 4, static_cast<int32_t>(value >> 32));
}

inline double GetDouble(const uint8_t* block, size_t offset) {
  const auto bits = static_cast<uint64_t>(GetInt64(block, offset));
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void SetDouble(uint8_t* block, size_t offset, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  SetInt64(block, offset, static_cast<int64_t>(bits));
}

inline float GetFloat(const uint8_t* block, size_t offset) {
  const auto bits = static_cast<uint32_t>(GetInt(block, offset));
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void SetFloat(uint8_t* block, size_t offset, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  SetInt(block, offset, static_cast<int32_t>(bits));
}

// A fixed text field, cut to fit and always ending in a zero inside it.
inline void SetText(uint8_t* block, size_t offset, size_t size, const std::string& text) {
  std::memset(block + offset, 0, size);
  std::memcpy(block + offset, text.data(), std::min(text.size(), size - 1));
}

inline std::string GetText(const uint8_t* block, size_t offset, size_t size) {
  const auto* start = reinterpret_cast<const char*>(block + offset);
  return std::string(start, strnlen(start, size));
}

// Files hold whatever was in a field; its last byte becomes a zero.
inline void TerminateText(uint8_t* block, size_t offset, size_t size) { block[offset + size - 1] = 0; }

// Every text field of a player file record ends in a zero inside it.
inline void TerminateRecordTexts(uint8_t* record) {
  for (const auto& field : PlayerFileRecord::TextFields) TerminateText(record, field[0], field[1]);
}

// The file a player file record names: its physical path, else its full one.
inline std::string RecordPath(const uint8_t* record) {
  std::string path = GetText(record, PlayerFileRecord::PhysicalPath, PlayerFileRecord::PathSize);
  return path.empty() ? GetText(record, PlayerFileRecord::FullPath, PlayerFileRecord::PathSize) : path;
}

}  // namespace songslot
