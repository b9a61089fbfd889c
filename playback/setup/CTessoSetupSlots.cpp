// A song setup's content by file type, and the slot copies and swaps the
// playlist player and the video editor ask for.

#include <algorithm>
#include <cstring>

#include "effects/core/CEffectBlock.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/ISongVideoPlayer.h"

using namespace songslot;
namespace pfr = PlayerFileRecord;

namespace {

constexpr int32_t kSongFileType = 9;
constexpr int32_t kStreamingSourceType = 12;
constexpr int32_t kStreamingFlag = 0x2000;
// A video slot's source, by its effect flags: live input, an AVI file and a
// video file (both played from the song's stream table here).
constexpr uint32_t kSlotsLiveSource = 0x40;
constexpr uint32_t kSlotsAviSource = 0x800;
constexpr uint32_t kSlotsVideoFileSource = 0x8000;
constexpr uint32_t kSlotsOtherSources = 0x400 | 0x2000 | 0x4000;
constexpr char kSlotsDefaultDrive = 'C';

bool IsPlayerVideoType(int32_t type) { return type == 17 || type == 29 || type == 30; }

bool IsVideoOrStreamType(int32_t type) {
  switch (type) {
    case 16: case 6: case 23: case 20: case 21: case 29: case 30: case 17: case 37: return true;
    default: return false;
  }
}

}  // namespace

int CTessoSetup::LoadMedia(const uint8_t* storedRecord) {
  if (!storedRecord) return 0;
  ClearSlots(0, kSlots - 1);
  ResetSlots(0, kSlots - 1);
  const int32_t type = GetInt(storedRecord, pfr::Type);
  int loaded = 0;
  // Films in AVI (6, DV 23) and type 37 (MP4, QuickTime, Matroska,
  // WebM...) would show through the engine's video slot, which draws no
  // clip here: the video player shows them with their sound instead, or
  // the deck would stay empty and show a visualiser of no sound.
  if (IsPlayerVideoType(type) || type == 6 || type == 18 || type == 20 || type == 21 || type == 23 || type == 37) {
    loaded = OpenVideo(storedRecord);
  } else if (!IsVideoOrStreamType(type)) {
    // Sound files become the audio track.
    loaded = LoadFile(0, storedRecord, TRUE);
  }
  if (!loaded) NotifyContentChanged();
  return loaded ? 1 : 0;
}

BOOL CTessoSetup::IsFileLoaded(const uint8_t* storedRecord) const {
  if (!storedRecord) return FALSE;
  const int32_t type = GetInt(storedRecord, pfr::Type);
  const std::string path = RecordPath(storedRecord);
  if (path.empty()) return FALSE;
  if (type == kSongFileType || IsVideoOrStreamType(type) || m_videoActive || GetInt(m_songRecord, pfr::Type) == 16)
    return utf8::EqualNoCase(path, RecordPath(m_songRecord));
  std::string track = RecordPath(m_slots[kAudioTrackSlot].fileRecord);
  if (track.empty()) track = RecordPath(m_slots[kVideoSlot1].fileRecord);
  return utf8::EqualNoCase(path, track);
}

void CTessoSetup::ReleaseVideoSlots(int first, int last) {
  MarkTracksStale();
  std::lock_guard hold(m_mutex);
  for (int slot = std::max(first, 0); slot <= std::min(last, kSlots - 1); ++slot) {
    CEffectSetupRecord& record = m_slots[slot];
    if (record.GetLayerKind() != kKindVideo) continue;
    SetInt(record.header, kUsed, 0);
    record.ResetEffects(*m_catalogue);
  }
}

int CTessoSetup::LoadVideoSlotFile(int slot, BOOL open) {
  MarkTracksStale();
  if (!InRange(slot)) return 0;
  CEffectSetupRecord& record = m_slots[slot];
  std::string path;
  uint32_t flags = 0;
  {
    std::lock_guard hold(m_mutex);
    flags = static_cast<uint32_t>(record.block[effectblock::kLayerFlags]);
    record.block[effectblock::kCurrentFrame] = 0;
    path = RecordPath(record.fileRecord);
  }
  if (!(flags & (kSlotsAviSource | kSlotsVideoFileSource))) {
    // Whatever the slot's stream table entry held belongs to another slot.
    songvideo::CloseSlotSource(*this, slot);
    // No capture device feeds a slot here.
    if (!(flags & kSlotsLiveSource) || (flags & kSlotsOtherSources)) return 1;
    ResetSlot(slot);
    return 0;
  }
  if (!open) return 1;
  // A song made on another computer names the file on its drive.
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES && path.size() > 2 && path[1] == ':') {
    std::string onDefault = path;
    onDefault[0] = kSlotsDefaultDrive;
    if (GetFileAttributes(onDefault.c_str()) != INVALID_FILE_ATTRIBUTES) path = onDefault;
  }
  // A missing file is no clip to tell the user about: the slot just empties.
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES || !songvideo::OpenSlotSource(*this, slot, path)) {
    songvideo::CloseSlotSource(*this, slot);
    ResetSlot(slot);
    return 0;
  }
  return 1;
}

int CTessoSetup::OpenVideoLayer(int layer) {
  if (!InRange(layer)) return 0;
  songvideo::CloseSlotSource(*this, layer);
  return LoadVideoSlotFile(layer, TRUE);
}

int CTessoSetup::ConnectVideoLayer(int slot, const CEffectSetupRecord& from) {
  if (!CopySlot(slot, from)) return 0;
  std::lock_guard hold(m_mutex);
  if (m_slots[slot].GetLayerKind() == kKindVideo) SetInt(m_slots[slot].header, kUsed, 1);
  return 1;
}

int CTessoSetup::CopySlot(int slot, const CEffectSetupRecord& from) {
  if (!InRange(slot)) return 0;
  ClearSlots(slot, slot);
  CopySlotRecord(slot, from);
  // The copied numbers of the source's streams are the other song's.
  if (m_slots[slot].GetLayerKind() == kKindVideo) LoadVideoSlotFile(slot, TRUE);
  return 1;
}

void CTessoSetup::CopySlotRecord(int slot, const CEffectSetupRecord& from) {
  MarkTracksStale();
  std::lock_guard hold(m_mutex);
  CEffectSetupRecord& record = m_slots[slot];
  std::memcpy(record.header, from.header, sizeof record.header);
  std::memcpy(record.fileRecord, from.fileRecord, sizeof record.fileRecord);
  std::memcpy(record.audio, from.audio, sizeof record.audio);
  // The block's copy owns a parameter set of its own.
  record.block = from.block;
  record.audio[0] = 0;
  record.audio[kAudioStream] = 0;
  record.audio[kAudioLoopStart] = 0;
  record.audioBuffer = nullptr;
  record.block[effectblock::kLayerNumber] = slot;
  // The engine's video source stays the other slot's: this one opens its own.
  record.block[effectblock::kSourceHandle] = 0;
  SetInt(record.header, kSlotNumber, slot);
  SetInt(record.header, kSongNumber, m_songNumber);
}

void CTessoSetup::CopyVideoSlots(CTessoSetup& other) {
  MarkTracksStale();
  for (int slot = 0; slot < kSlots; ++slot)
    if (other.m_slots[slot].GetLayerKind() == kKindVideo) CopySlot(slot, other.m_slots[slot]);
}

void CTessoSetup::SwapVideoSlots() {
  MarkTracksStale();
  {
    std::lock_guard hold(m_mutex);
    CEffectSetupRecord& a = m_slots[kVideoSlot1];
    CEffectSetupRecord& b = m_slots[kVideoSlot2];
    std::swap_ranges(a.header, a.header + sizeof a.header, b.header);
    std::swap_ranges(a.fileRecord, a.fileRecord + sizeof a.fileRecord, b.fileRecord);
    std::swap_ranges(a.audio, a.audio + CEffectSetupRecord::kAudioWords, b.audio);
    std::swap(a.block, b.block);
    for (int slot : {kVideoSlot1, kVideoSlot2}) {
      CEffectSetupRecord& record = m_slots[slot];
      SetInt(record.header, kSlotNumber, slot);
      record.block[effectblock::kLayerNumber] = slot;
    }
  }
  // The stream table keeps its streams by slot: each slot opens its new
  // file, and one left without a file lets go of the other's.
  for (int slot : {kVideoSlot1, kVideoSlot2}) {
    if (m_slots[slot].GetLayerKind() == kKindVideo)
      LoadVideoSlotFile(slot, TRUE);
    else
      songvideo::CloseSlotSource(*this, slot);
  }
}

void CTessoSetup::SetAsStreamingVideo(int slot, const char* address) {
  MarkTracksStale();
  if (!InRange(slot) || !address) return;
  std::lock_guard hold(m_mutex);
  CEffectSetupRecord& record = m_slots[slot];
  SetInt(record.header, kUsed, 1);
  record.SetLayerKind(kKindVideo);
  SetInt(record.fileRecord, pfr::Type, kStreamingSourceType);
  // The slot's name field is too short for the name: the file's title holds it.
  SetText(record.fileRecord, pfr::DisplayName, pfr::PathSize, "Internet Streaming Video");
  record.SetBlockPath(effectblock::kStreamPath, address);
  record.block[effectblock::kLayerFlags] |= kStreamingFlag;
  const int32_t root = GetInt(record.header, kRootKey);
  SetInt(record.header, kKeyLow, std::max(root - 11, 0));
  SetInt(record.header, kKeyHigh, root);
}
