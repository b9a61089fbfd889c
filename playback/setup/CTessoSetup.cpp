/*
 * Holds one deck's song: a header with the tempos, a fixed array of slots with their audio and
 * streams, the track records, a MIDI processor and a sequencer made on first use. ResetSongData
 * writes the empty state, LoadSlotFile fills a slot's record, and ClearSlots and ResetSlot let go
 * of slots again. These write the slots under m_mutex and call each other while holding it, so it
 * must stay re-entrant. The engine's player lock is taken inside m_mutex when a voice is stopped;
 * SyncTrackSettings carries track levels to and from the engine's channels.
 */
#include "playback/setup/CTessoSetup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/files/CAudioFileInfo.h"
#include "effects/core/CEffectBlock.h"
#include "effects/core/CEffectMask.h"
#include "effects/core/EffectRegistry.h"
#include "audio/buffer/CAudioBuffer.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/service/IPlaybackWindow.h"
#include "playback/midi/CMidiProcessor.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "playback/unit/IPlaybackHost.h"
#include "platform/base/Printf.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"

using namespace songslot;
namespace pfr = PlayerFileRecord;

namespace {

constexpr double kDefaultTempo = 120.0;
constexpr int kSequencerDispatchBase = 1000;
constexpr const char* kNoFile = "No file loaded";
constexpr int32_t kTrackVolumeDefault = 32767;
constexpr int32_t kTrackPanDefault = 100;
constexpr int32_t kTrackGainDefault = 16384;

}  // namespace

// The setup starts as empty song 0 of kind 0. No sequencer exists until ResetToEmptySong makes
// one, so the getters that ask it check for null.
CTessoSetup::CTessoSetup(CPlayEngine* engine, IPlaybackHost* host, std::recursive_mutex* setupLock)
    : m_engine(engine),
      m_host(host),
      m_catalogue(std::make_unique<CEffectMask>(effects::CatalogueMask())),
      m_slots(std::make_unique<CEffectSetupRecord[]>(kSlots)),
      m_controllerNames(kControllerNames) {
  // A setup that plays without the program's decks (a test's) guards its
  // voices with a lock of its own; one without an engine starts no voices.
  if (engine)
    m_processor = std::make_unique<CMidiProcessor>(*engine, setupLock ? *setupLock : m_ownDeckLock, 0);
  else
    m_processor = std::make_unique<CMidiProcessor>(0);
  // The handle is looked up at each post, so a window registered later is found and a message
  // without a window is dropped. Posting does not wait for the GUI thread.
  m_processor->SetPost([](UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = playback::GetWindowHandle()) ::PostMessage(window, message, wParam, lParam);
  });
  m_processor->SetPendingNoteOns([this](LONGLONG due) { SendPendingNoteOns(due); });
  ResetSongData(0, 0);
}

CTessoSetup::~CTessoSetup() {
  ClearSlots(0, kSlots - 1);
  RemoveAllListeners();
  // The engine renders on and asks its songs' sequencers every block: it
  // must not keep this one.
  if (m_engine && m_sequencer) {
    std::lock_guard player(m_engine->GetPlayerLock());
    // Only entries that still point at this sequencer are cleared; a song that has since been
    // given another one keeps it.
    for (int song = 0; song < CPlayEngine::kBuses; ++song)
      if (m_engine->GetSong(song).sequencer == m_sequencer.get()) m_engine->GetSong(song).sequencer = nullptr;
  }
}

// The sequencer is made once and reused by later resets. Its number comes from the first call:
// song 1 gives 1001, and a later call with another song number does not change it.
void CTessoSetup::ResetToEmptySong(int songNumber, int kind) {
  std::lock_guard hold(m_mutex);
  if (!m_sequencer) m_sequencer = std::make_unique<CMidiSong>(kDefaultTempo, songNumber + kSequencerDispatchBase);
  ResetSongData(songNumber, kind);
}

void CTessoSetup::CloseVideoSources(int first, int last) {
  // A video slot's file source (the engine's or the song's streams) goes
  // with the slot; kept, it stayed open until the engine went.
  for (int slot = first; slot <= last; ++slot)
    if (m_slots[slot].GetLayerKind() == kKindVideo) songvideo::CloseSlotSource(*this, slot);
}

void CTessoSetup::ResetSongData(int songNumber, int kind) {
  // Has to come before the slot records are reset: the sources to close are found by the kind in
  // each record, which the reset overwrites.
  CloseVideoSources(0, kSlots - 1);
  {
    std::lock_guard hold(m_mutex);
    m_kind = kind;
    m_songNumber = songNumber;
    std::memset(m_songRecord, 0, sizeof m_songRecord);
    SetInt(m_songRecord, pfr::Type, 9);
    SetText(m_songRecord, pfr::DisplayName, pfr::PathSize, printf_format::Format("Empty Song %d", songNumber + 1));
    std::memset(m_header, 0, sizeof m_header);
    SetDouble(m_header, kHeaderTempo, kDefaultTempo);
    SetDouble(m_header, kHeaderBaseTempo, kDefaultTempo);
    SetInt(m_header, kHeaderFlags, kHeaderTempoInHeader);
    // ResetSlotRecord reads m_songNumber and the base tempo, so both must be set before this loop.
    for (int slot = 0; slot < kSlots; ++slot) ResetSlotRecord(slot, kind);
    if (m_sequencer) {
      m_sequencer->Reset(TRUE);
      m_sequencer->InitTiming(GetBaseTempo());
      m_sequencer->SetPlayState(CMidiSong::kStopped);
    }
    for (std::string& name : m_controllerNames) name.clear();
    m_controllerNamesSet = FALSE;
    ResetTracks();
    if (m_processor) {
      m_processor->SetSongIndex(songNumber);
      m_processor->Reset();
      MarkTracksStale();
      for (int program = 0; program < kControllerNames; ++program) m_processor->SetProgramName(program, "");
    }
  }
}

// Changes no slot by itself; the new kind takes effect when slots are next reset.
int CTessoSetup::SetKind(int kind) {
  m_kind = kind;
  return 1;
}

// Writes the records only: volume at the top of its range 0 to 32767, pan in the middle of 0 to
// 200. The engine's channels follow when SyncTrackSettings is called with FALSE.
void CTessoSetup::ResetTracks() {
  for (int track = 0; track < kTracks; ++track) {
    uint8_t* record = m_tracks[track];
    std::memset(record, 0, kTrackBytes);
    SetInt(record, kTrackIndex, track);
    SetInt(record, kTrackVolume, kTrackVolumeDefault);
    SetInt(record, kTrackPan, kTrackPanDefault);
    SetInt(record, kTrackGain, kTrackGainDefault);
  }
}

// Lays out one slot by its position and the song's kind. Everything is zeroed first, then the
// common defaults are written, then the branch for the slot's range overrides them, so a new
// default belongs above the branches.
void CTessoSetup::ResetSlotRecord(int slot, int kind) {
  MarkTracksStale();
  CEffectSetupRecord& record = m_slots[slot];
  uint8_t* p = record.header;
  std::memset(record.header, 0, sizeof record.header);
  std::memset(record.fileRecord, 0, sizeof record.fileRecord);
  record.block[effectblock::kLayerNumber] = slot;
  record.ResetEffects(*m_catalogue);
  record.ResetAudio();
  SetInt(p, kSlotNumber, slot);
  SetInt(p, kSongNumber, m_songNumber);
  SetFloat(p, kTempo, static_cast<float>(GetBaseTempo()));
  SetInt(p, kUsed, 0);
  SetInt(p, kKind, kKindEmpty);
  SetInt(p, kType, kTypeKeyMapped);
  SetInt(p, kMidiChannel, slot % 16);
  SetInt(p, kKeyLow, 0);
  SetInt(p, kKeyHigh, 127);
  SetInt(p, kVelocityLow, 0);
  SetInt(p, kVelocityHigh, 127);
  std::string name = printf_format::Format("Sample %d", slot + 1);
  if (slot == kVideoSlot1) name = "Video 1";
  if (slot == kVideoSlot2) name = "Video 2";
  if (slot == kAudioTrackSlot) name = "AudioTrack";
  SetText(p, kName, kNameBytes, name);
  for (int key = 0; key < 128; ++key) p[kKeyMap + key] = static_cast<uint8_t>(key);
  std::memset(p + kOptionBytes, 1, 5);
  SetText(record.fileRecord, pfr::DisplayName, pfr::PathSize, kNoFile);
  int32_t* audio = record.audio;
  // The AudioTrack slot of song 1 gets 16 * 1 + 8 = 24; slot 18 gets (18 % 16) * 2 = 4, the same
  // as slot 2.
  audio[kAudioChannel] = slot == kAudioTrackSlot ? 16 * m_songNumber + 8 : (slot % 16) * 2;
  audio[kAudioTrackNumber] = slot == kAudioTrackSlot ? 8 : 0;

  auto setRoot = [p](int32_t root, int32_t low, int32_t high) {
    SetInt(p, kRootKey, root);
    SetInt(p, kKeyLow, low);
    SetInt(p, kKeyHigh, high);
  };
  if (slot < 16) {
    SetInt(p, kBeatLength, 4);
    // Slots 0 to 7 take keys 36 to 43 and slots 8 to 15 take keys 72 to 79, each slot answering to
    // its single key: slot 3 gets 39, slot 8 gets 72.
    const int32_t root = slot <= 7 ? slot + 36 : slot + 64;
    setRoot(root, root, root);
    int32_t flags = 0;
    if (kind == 2) {
      SetInt(p, kUsed, 1);
      SetInt(p, kKind, kKindMidiSample);
      flags = 5;
      SetInt(p, kType, kTypeAudioObject);
    } else {
      SetInt(p, kKind, kKindAudio);
      const bool midi = kind == 3 || kind == 5;
      flags = midi ? 0 : 5;
      SetInt(p, kType, midi ? kTypeMidi : kTypeAudioObject);
    }
    // Added to the flags chosen above: kind 5 ends with the tempo fit alone, kind 6 with 5 and the
    // tempo fit.
    if (kind == 5 || kind == 6) flags |= kAudioTempoFit;
    audio[kAudioFlags] = flags;
  } else if (slot == kAudioTrackSlot) {
    SetInt(p, kKind, kKindTrackPlaceholder);
    SetInt(p, kType, kTypeAudioObject);
    setRoot(44, 44, 44);
    audio[kAudioFlags] = kAudioStartsSilent;
  } else if (slot == kVideoSlot1 || slot == kVideoSlot2) {
    // Only the root changes here; a video slot keeps the key range 0 to 127, the key-mapped type
    // and the empty kind from the defaults.
    SetInt(p, kRootKey, slot == kVideoSlot1 ? 47 : 83);
  } else {
    SetInt(p, kType, kTypeKeyMapped);
    audio[kAudioFlags] = 0;
    setRoot(60, 0, 127);
  }
}

// Video slots are reset completely and audio slots lose their audio and file record. A slot of
// another kind is only marked unused and keeps the rest of its record.
void CTessoSetup::ClearSlots(int first, int last) {
  MarkTracksStale();
  // The range is clamped before CloseVideoSources, which indexes the slots without a check of its
  // own. An empty range passes through and clears no slot.
  first = std::max(first, 0);
  last = std::min(last, kSlots - 1);
  CloseVideoSources(first, last);
  {
    std::lock_guard hold(m_mutex);
    for (int slot = first; slot <= last; ++slot) {
      const int32_t kind = m_slots[slot].GetLayerKind();
      if (kind == kKindVideo) ResetSlot(slot);
      else if (kind == kKindAudio) FreeSlotAudio(slot);
      SetInt(m_slots[slot].header, kUsed, 0);
    }
    m_modified = FALSE;
    // The song's video is closed only when the first video slot lies in the cleared range;
    // clearing the second one alone leaves it open.
    if (first <= kVideoSlot1 && kVideoSlot1 <= last) CloseVideo();
  }
}

// Goes by the active flag alone: a video slot in use, which HasVideo also counts, does not trigger
// the clearing.
void CTessoSetup::ClearIfVideoActive() {
  if (m_videoActive) ClearSlots(0, kSlots - 1);
}

void CTessoSetup::ResetSlots(int first, int last) {
  std::lock_guard hold(m_mutex);
  // Both ends are clamped, so -5 to 3 resets slots 0 to 3.
  for (int slot = std::max(first, 0); slot <= std::min(last, kSlots - 1); ++slot) ResetSlotRecord(slot, m_kind);
}

void CTessoSetup::ResetSlot(int slot) {
  if (!InRange(slot)) return;
  std::lock_guard hold(m_mutex);
  FreeSlotAudio(slot);
  ResetSlotRecord(slot, m_kind);
}

// Releases in order: the voice, the play slot's pointers, the buffer, the stream, then the
// record's own reference. The used mark and the kind stay as they were; ClearSlots and ResetSlot
// settle those themselves.
void CTessoSetup::FreeSlotAudio(int slot) {
  if (!InRange(slot)) return;
  CEffectSetupRecord& record = m_slots[slot];
  if (m_engine) {
    // ClearSlots and ResetSlot come here with m_mutex held, so the order is m_mutex first, then
    // the player lock. Code that took them the other way round could deadlock with this.
    std::lock_guard player(m_engine->GetPlayerLock());
    TPlaySlot& play = m_playSlots[static_cast<size_t>(slot)];
    // Stopped at once, the voice lets go of the buffer before it is freed.
    if (play.voice >= 0) m_engine->StopVoice(play.voice, 0, TRUE);
  }
  m_playSlots[static_cast<size_t>(slot)].samples = nullptr;
  m_playSlots[static_cast<size_t>(slot)].stream = nullptr;
  m_audio[static_cast<size_t>(slot)].reset();
  // Closing waits for the stream's outstanding reads.
  m_streams[static_cast<size_t>(slot)].reset();
  record.audioBuffer = nullptr;
  std::memset(record.fileRecord, 0, sizeof record.fileRecord);
  SetText(record.fileRecord, pfr::DisplayName, pfr::PathSize, kNoFile);
}

int CTessoSetup::LoadSlotFile(int slot, const uint8_t* storedRecord, int flags, BOOL showErrors) {
  MarkTracksStale();
  if (!InRange(slot) || !storedRecord) return 0;
  if (slot != kAudioTrackSlot) m_modified = TRUE;
  CEffectSetupRecord& record = m_slots[slot];
  // The type that counts is that of the file already in the slot, not of the new one: a locked
  // slot refuses every file.
  if (GetInt(record.fileRecord, pfr::Type) == kSourceTypeLocked) {
    const std::string path = GetText(storedRecord, pfr::PhysicalPath, pfr::PathSize);
    if (showErrors)
      ShowMessage(printf_format::Format("Inserting the file \"%s\" into current setup is not permitted.", path.c_str()),
                  MB_ICONERROR);
    return 0;
  }
  (void)flags;
  // Decoding a slot's audio needs the audio file readers of the conversion
  // subsystem; until they are registered a slot holds only the record.
  std::lock_guard hold(m_mutex);
  // Copies a whole file record, so `storedRecord` must be at least that long. The texts are
  // terminated afterwards because a stored record may fill a field without a closing zero.
  std::memcpy(record.fileRecord, storedRecord, sizeof record.fileRecord);
  TerminateRecordTexts(record.fileRecord);
  SetInt(record.header, kUsed, 1);
  SetInt(record.header, kKind, kKindAudio);
  SetFloat(record.header, kTempo, static_cast<float>(kDefaultTempo));
  return 1;
}

// Gives any slot, not just a video one, and null outside the range. The pointer leads into the
// setup's own array: a later reset rewrites what it shows, and it ends with the setup.
CEffectSetupRecord* CTessoSetup::GetVideoSetup(int slot) {
  // Whoever gets a slot may change it.
  MarkTracksStale();
  return InRange(slot) ? &m_slots[slot] : nullptr;
}

uint8_t* CTessoSetup::GetSlotFileRecord(int slot) {
  MarkTracksStale();
  return InRange(slot) ? m_slots[slot].fileRecord : nullptr;
}

const uint8_t* CTessoSetup::GetTrackRecord(int track) const {
  return track >= 0 && track < kTracks ? m_tracks[track] : nullptr;
}

double CTessoSetup::GetTempo() const { return GetDouble(m_header, kHeaderTempo); }
double CTessoSetup::GetBaseTempo() const { return GetDouble(m_header, kHeaderBaseTempo); }
double CTessoSetup::GetPitchShift() const { return GetDouble(m_header, kHeaderPitch); }

int CTessoSetup::HasSongContent() const { return m_sequencer ? m_sequencer->GetPlayState() : 0; }

long long CTessoSetup::GetSongPosition() const { return m_sequencer ? m_sequencer->GetPosition() : 0; }

// 150 over a base of 120 gives 1.25; without a positive base tempo the song counts as unchanged.
double CTessoSetup::GetTempoRatio() const {
  const double base = GetBaseTempo();
  return base > 0 ? GetTempo() / base : 1.0;
}

LONGLONG CTessoSetup::GetSongLength() const { return GetInt64(m_songRecord, pfr::LengthSamples); }

LONGLONG CTessoSetup::GetPlayStart() const {
  return GetInt64(m_slots[kAudioTrackSlot].fileRecord, pfr::InMarker);
}

// An end marker counts only within the song. With a length of 441000 frames, an end of 220500 is
// used, while 0 or 500000 gives 441000.
LONGLONG CTessoSetup::GetPlayEnd() const {
  const LONGLONG end = GetInt64(m_slots[kAudioTrackSlot].fileRecord, pfr::EndPosition);
  const LONGLONG length = GetSongLength();
  return end > 0 && end <= length ? end : length;
}

// The frames between the markers are divided by the tempo ratio, then turned into milliseconds:
// 441000 frames at ratio 1.25 become 352800, which is 8000 ms.
LONGLONG CTessoSetup::GetPlayDurationMs() const {
  const double ratio = GetTempoRatio();
  if (ratio <= 0) return 0;
  return static_cast<LONGLONG>((GetPlayEnd() - GetPlayStart()) / ratio * 1000.0 / 44100.0);
}

LONGLONG CTessoSetup::GetPosition() const { return m_sequencer ? m_sequencer->GetPosition() : 0; }

std::string CTessoSetup::GetSongName() const { return GetText(m_songRecord, pfr::DisplayName, pfr::PathSize); }

// Returns a reference, so an index out of range needs a string that outlives the call, hence the
// static empty one. A reference to a real name sees it cleared by the next song reset.
const std::string& CTessoSetup::GetControllerName(int index) const {
  static const std::string none;
  return index >= 0 && index < kControllerNames ? m_controllerNames[static_cast<size_t>(index)] : none;
}

// A snapshot that never waits: another thread may take the lock right after the answer. Since the
// mutex is re-entrant, a hold by the calling thread itself does not count as busy.
BOOL CTessoSetup::IsBusy() {
  if (m_loading || m_loadPending.load()) return TRUE;
  if (!m_mutex.try_lock()) return TRUE;
  m_mutex.unlock();
  return FALSE;
}

// Only waits for the lock to become free and releases it at once; on TRUE the caller holds
// nothing. LockSetup is the one that keeps it.
BOOL CTessoSetup::TryLock(DWORD milliseconds) {
  if (!m_mutex.try_lock_for(std::chrono::milliseconds(milliseconds))) return FALSE;
  m_mutex.unlock();
  return TRUE;
}

// After WAIT_OBJECT_0 the same thread must call UnlockSetup once for each successful call; after
// WAIT_TIMEOUT it holds nothing and must not unlock.
DWORD CTessoSetup::LockSetup(DWORD milliseconds) {
  return m_mutex.try_lock_for(std::chrono::milliseconds(milliseconds)) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

void CTessoSetup::UnlockSetup() { m_mutex.unlock(); }

bool CTessoSetup::IsVideoLayerInUse(int layer) {
  return InRange(layer) && GetInt(m_slots[layer].header, kUsed) && m_slots[layer].GetLayerKind() == kKindVideo;
}

// Returns copies in slot order. Slots without a path are left out, and a file used by two slots is
// listed twice.
std::vector<std::string> CTessoSetup::GetVideoFilesInUse() const {
  std::vector<std::string> files;
  for (int index = 0; index < kSlots; ++index) {
    const CEffectSetupRecord& slot = m_slots[index];
    if (!GetInt(slot.header, kUsed) || slot.GetLayerKind() != kKindVideo) continue;
    if (std::string path = GetText(slot.fileRecord, pfr::FullPath, pfr::PathSize); !path.empty())
      files.push_back(std::move(path));
  }
  return files;
}

BOOL CTessoSetup::HasVideo() const {
  if (m_videoActive) return TRUE;
  for (int slot = 0; slot < kSlots; ++slot)
    if (GetInt(m_slots[slot].header, kUsed) && m_slots[slot].GetLayerKind() == kKindVideo) return TRUE;
  return FALSE;
}

// TRUE reads the engine's channels into the track records, FALSE writes the records to the
// channels. Without an engine nothing is copied either way.
void CTessoSetup::SyncTrackSettings(BOOL toTracks) {
  if (!m_engine) return;
  std::lock_guard player(m_engine->GetPlayerLock());
  for (int track = 0; track < kTracks; ++track) {
    // Each song has its own block of 16 channels: track 3 of song 1 is channel 19.
    TPlayChannel* channel = m_engine->GetChannel(16 * m_songNumber + track);
    if (!channel) continue;
    uint8_t* record = m_tracks[track];
    if (toTracks) {
      SetInt(record, kTrackVolume, channel->volume);
      SetInt(record, kTrackPan, channel->pan);
      SetInt(record, kTrackGain, channel->gainA);
    } else {
      // Volume and pan are limited on the way to the engine, so a stored volume of 40000 arrives
      // as 32767; the gain passes as it is.
      channel->volume = std::clamp(GetInt(record, kTrackVolume), 0, 32767);
      channel->pan = std::clamp(GetInt(record, kTrackPan), 0, 200);
      channel->gainA = GetInt(record, kTrackGain);
    }
  }
}

// The resets and loads above do not call this, so the listeners hear of a change only when the
// code that made it calls here.
void CTessoSetup::NotifyContentChanged() {
  ForEachLocked([this](ITessoSetupListener* listener) { listener->OnContentChanged(this); });
}

// Without a host no dialog appears and `type` is dropped; the text goes to the debugger's output.
void CTessoSetup::ShowMessage(const std::string& text, UINT type) {
  if (m_host) {
    m_host->ShowMessage(text.c_str(), type);
    return;
  }
  OutputDebugString((text + "\n").c_str());
}
