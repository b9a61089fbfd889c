// The song file of a song setup: RIFF form "MAKE" with "PROJ" and the LIST
// "STUP" (per slot "SPLT", "AVII", "AVIF", "WAVI", "QZFI"; then "MTRK" for
// the nine tracks, "SCTL", "STNF", "STFI", "MKSG", "MKBU"). Every chunk is
// read only up to the block it fills, and slots and tracks beyond the
// song's are skipped.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/core/CEffectParamSet.h"
#include "engine/setup/LayerChunks.h"
#include "engine/setup/SongEnvelope.h"
#include "platform/kernel/Kernel.h"
#include "playback/midi/CMidiProcessor.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/CTessoSetup.h"

using namespace songslot;
namespace pfr = PlayerFileRecord;

namespace {

constexpr size_t kControllerTableBytes = CTessoSetup::kControllerNames * CTessoSetup::kControllerNameBytes;
// The most MKBU bytes ReadSongList keeps; events past CMidiSong::kMaxEvents are cut before they
// are decoded.
constexpr size_t kEventBufferBytes = CMidiSong::kMaxEvents * CTessoSetup::kSequencerEventBytes;
// The sequencer's settings block: tempo, ticks per beat, beats per bar and
// the event count.
constexpr size_t kSettingsTempo = 0;
constexpr size_t kSettingsEventCount = 12;
// The full volume in the stored form is 0; the scale runs down to about
// -3,000 at silence.
constexpr int64_t kVolumeScale = 3000;
// 32,767 * 3,000, so that volume 32,767 is stored as 0 and volume 0 as -98,301,000 / 32,767 =
// -3,000.
constexpr int64_t kVolumeOffset = 98301000;
constexpr int64_t kVolumeMax = 32767;
constexpr double kMaxTempo = 1000.0;
constexpr double kFallbackTempo = 120.0;
constexpr double kMaxPitch = 48.0;

bool SongFileIsId(const layerchunks::Chunk& chunk, const char* id) { return std::memcmp(chunk.id, id, 4) == 0; }

// A chunk shorter than the block leaves the rest of the block as it was, so a caller that needs
// zeros there clears the block first.
void Take(uint8_t* block, size_t blockSize, const layerchunks::Chunk& chunk) {
  std::memcpy(block, chunk.data, std::min(chunk.size, blockSize));
}

// Copies each text field that came back empty from the record that was
// there before.
void KeepOldTexts(uint8_t* record, const uint8_t* old) {
  auto empty = [record](size_t offset) { return record[offset] == 0; };
  // An empty physical path is filled from the full path of the same record, not from the old one.
  if (empty(pfr::PhysicalPath)) std::memcpy(record + pfr::PhysicalPath, record + pfr::FullPath, pfr::PathSize);
  // Pairs of offset and size within the player file record.
  constexpr size_t kShortFields[][2] = {{584, 260}, {848, 31}, {879, 31}, {910, 31}, {946, 31}, {941, 5}};
  for (const auto& field : kShortFields)
    if (empty(field[0])) std::memcpy(record + field[0], old + field[0], field[1]);
}

}  // namespace

// The division cuts toward zero, so up to eleven neighbouring volumes share one stored value:
// 32,757 to 32,767 all give 0, and 16,384 gives -49,149,000 / 32,767 = -1,499.
int32_t CTessoSetup::VolumeToFile(int32_t volume) {
  return static_cast<int32_t>((static_cast<int64_t>(volume) * kVolumeScale - kVolumeOffset) / kVolumeMax);
}

int32_t CTessoSetup::VolumeFromFile(int32_t stored) {
  // Several volumes share a stored value: take the one nearest the middle
  // of its band, so that saving again stores the same value.
  const double estimate = (static_cast<double>(stored) * kVolumeMax + kVolumeOffset) / kVolumeScale;
  auto clampVolume = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kVolumeMax)); };
  int32_t best = clampVolume(static_cast<int64_t>(estimate + 0.5));
  int64_t low = -1, high = -1;
  // A band holds at most eleven volumes and the estimate lies near its upper end, so 16 to either
  // side covers it. For -1 the estimate is 32,756, the band 32,746 to 32,756 and the result
  // 32,751.
  for (int64_t v = std::max<int64_t>(0, best - 16); v <= std::min<int64_t>(kVolumeMax, best + 16); ++v)
    if (VolumeToFile(static_cast<int32_t>(v)) == stored) {
      if (low < 0) low = v;
      high = v;
    }
  // The top band gives 32,767 instead of its middle, 32,762, so full volume survives a save and a
  // load. A stored value that no volume maps to, such as 5, keeps the clamped estimate.
  if (low >= 0) best = static_cast<int32_t>(high == kVolumeMax ? high : (low + high) / 2);
  return best;
}

// Replaces the content of out, whereas WriteSongList and WriteSequencerChunks append to theirs.
int CTessoSetup::WriteSongFile(std::vector<uint8_t>& out) {
  std::vector<uint8_t> list;
  if (!WriteSongList(list)) return 0;
  out = songenvelope::Wrap(list);
  return 1;
}

int CTessoSetup::WriteSongList(std::vector<uint8_t>& out) {
  // Slots and tracks go out in ascending order, used or not, because ReadSongList finds their
  // numbers by counting chunks.
  for (int slot = 0; slot < kSlots; ++slot) layerchunks::WriteLayerChunks(m_slots[slot], slot, out);
  for (int track = 0; track < kTracks; ++track) layerchunks::AppendChunk(out, "MTRK", m_tracks[track], kTrackBytes);
  if (m_controllerNamesSet) {
    std::vector<uint8_t> table(kControllerTableBytes, 0);
    for (int i = 0; i < kControllerNames; ++i)
      SetText(table.data(), static_cast<size_t>(i) * kControllerNameBytes, kControllerNameBytes,
              m_controllerNames[static_cast<size_t>(i)]);
    layerchunks::AppendChunk(out, "SCTL", table.data(), table.size());
  }
  layerchunks::AppendChunk(out, "STNF", m_header, sizeof m_header);
  layerchunks::AppendChunk(out, "STFI", m_songRecord, sizeof m_songRecord);
  WriteSequencerChunks(out);
  return 1;
}

// Without a sequencer both chunks are still written, with zeroed settings and no events.
void CTessoSetup::WriteSequencerChunks(std::vector<uint8_t>& out) {
  uint8_t settings[kSequencerSettingsBytes] = {};
  std::vector<uint8_t> events;
  if (m_sequencer) {
    SetDouble(settings, kSettingsTempo, m_sequencer->GetTempo());
    const std::vector<TMidiEvent> all = m_sequencer->GetEvents();
    SetInt(settings, kSettingsEventCount, static_cast<int32_t>(all.size()));
    for (const TMidiEvent& event : all) {
      uint8_t bytes[kSequencerEventBytes] = {};
      // Bar, beat and tick are 16-bit words, low byte first: bar 300 becomes 2C 01. Bytes 6 and 7
      // stay 0, and the message starts at 8.
      bytes[0] = static_cast<uint8_t>(event.bar);
      bytes[1] = static_cast<uint8_t>(event.bar >> 8);
      bytes[2] = static_cast<uint8_t>(event.beat);
      bytes[3] = static_cast<uint8_t>(event.beat >> 8);
      bytes[4] = static_cast<uint8_t>(event.tick);
      bytes[5] = static_cast<uint8_t>(event.tick >> 8);
      SetInt(bytes, 8, event.message);
      events.insert(events.end(), bytes, bytes + sizeof bytes);
    }
  }
  layerchunks::AppendChunk(out, "MKSG", settings, sizeof settings);
  layerchunks::AppendChunk(out, "MKBU", events.data(), events.size());
}

// Replaces the sequencer's events with the stored ones. The tempo in the settings is not used;
// ApplyLoadedSong sets it from the song header.
void CTessoSetup::ReadSequencerChunks(const std::vector<uint8_t>& settings, const std::vector<uint8_t>& events) {
  if (!m_sequencer) return;
  m_sequencer->Reset(TRUE);
  // A negative count is taken as 0. Settings under 16 bytes hold no count, so the size of the
  // event data decides.
  const size_t stated = settings.size() >= kSettingsEventCount + 4
                            ? static_cast<size_t>(std::max(GetInt(settings.data(), kSettingsEventCount), 0))
                            : events.size() / kSequencerEventBytes;
  // Keeps the reads below inside the buffer: a stated 10 with bytes for 6 events reads 6, and a
  // cut-off last event is dropped.
  const size_t count = std::min({stated, events.size() / kSequencerEventBytes, size_t{CMidiSong::kMaxEvents}});
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* bytes = events.data() + i * kSequencerEventBytes;
    TMidiEvent event;
    event.bar = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    event.beat = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
    event.tick = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    event.message = GetInt(bytes, 8);
    m_sequencer->AddEvent(event);
  }
}

// Reads the chunks in file order into slots and tracks first to last, then converts and repairs
// what was read. The result is 0 when a layer chunk cannot be read, but the steps after the loop
// still run on what came before it.
int CTessoSetup::ReadSongList(const uint8_t* body, size_t size, BOOL wholeSong, int first, int last) {
  MarkTracksStale();
  int slot = -1, track = -1;
  std::vector<uint8_t> settings, events;
  bool sequencerRead = false;
  uint8_t oldRecord[pfr::Size];
  // STFI overwrites the song record, so KeepOldTexts needs a copy of the earlier one.
  std::memcpy(oldRecord, m_songRecord, sizeof oldRecord);
  auto inRange = [first, last](int n) { return n >= first && n <= last; };
  size_t position = 0;
  layerchunks::Chunk chunk;
  int result = 1;
  while (result && layerchunks::NextChunk(body, size, position, chunk)) {
    if (SongFileIsId(chunk, "SPLT") || SongFileIsId(chunk, "AVII") || SongFileIsId(chunk, "AVIF") || SongFileIsId(chunk, "WAVI") ||
        SongFileIsId(chunk, "QZFI")) {
      // Only SPLT starts a new slot; the other layer chunks belong to the latest one, and any
      // ahead of the first SPLT are skipped. Slots outside the range still count, so loading slots
      // 2 to 3 takes the third and fourth SPLT.
      if (SongFileIsId(chunk, "SPLT")) ++slot;
      if (slot < 0 || slot >= kSlots || !inRange(slot)) continue;
      CEffectSetupRecord& record = m_slots[slot];
      if (!layerchunks::ReadLayerChunk(chunk, record, slot)) {
        result = 0;
        break;
      }
      if (SongFileIsId(chunk, "SPLT")) {
        SetInt(record.header, kSongNumber, m_songNumber);
        // Slot 0's format word decides for every slot: without bit 0x10 the tempo comes from the
        // integer field, so 120 becomes 120.0 in the float field.
        if (!(GetInt(m_slots[0].header, kFormatWord) & kFormatCurrent))
          SetFloat(record.header, kTempo, static_cast<float>(GetInt(record.header, kIntTempo)));
        record.audio[kAudioLoopStart] = 0;
        TerminateText(record.header, kName, kNameBytes);
        TerminateText(record.header, kStoredFileName, kStoredFileNameBytes);
      } else if (SongFileIsId(chunk, "WAVI")) {
        record.audio[kAudioStream] = 0;
      } else if (SongFileIsId(chunk, "QZFI")) {
        TerminateRecordTexts(record.fileRecord);
      }
    } else if (SongFileIsId(chunk, "MTRK") || SongFileIsId(chunk, "TRCK")) {
      // Both track forms share this counter, and the range given for the slots limits the tracks
      // as well.
      ++track;
      if (!inRange(track) || track >= kTracks) continue;
      uint8_t* record = m_tracks[track];
      if (SongFileIsId(chunk, "MTRK")) {
        // Cleared first because Take leaves the tail of the record alone when the chunk is short.
        std::memset(record, 0, kTrackBytes);
        Take(record, kTrackBytes, chunk);
      } else {
        // The older form has another layout, so its fields are moved one by one; the index comes
        // from the chunk's place in the file.
        uint8_t old[kOldTrackBytes] = {};
        Take(old, sizeof old, chunk);
        SetInt(record, kTrackIndex, track);
        SetInt(record, kTrackVolume, GetInt(old, kOldTrackVolume));
        SetInt(record, kTrackPan, GetInt(old, kOldTrackPan));
        SetInt(record, kTrackGain, GetInt(old, kOldTrackGain));
        std::memcpy(record + kTrackFilters, old + kOldTrackFilters, 16);
      }
    } else if (SongFileIsId(chunk, "SCTL")) {
      // A short table leaves the missing names empty. This chunk is read even when only some slots
      // are loaded.
      std::vector<uint8_t> table(kControllerTableBytes, 0);
      Take(table.data(), table.size(), chunk);
      for (int i = 0; i < kControllerNames; ++i)
        m_controllerNames[static_cast<size_t>(i)] =
            GetText(table.data(), static_cast<size_t>(i) * kControllerNameBytes, kControllerNameBytes);
      m_controllerNamesSet = TRUE;
      // A program change announces the name its program has here.
      for (int i = 0; i < kControllerNames; ++i)
        m_processor->SetProgramName(i, m_controllerNames[static_cast<size_t>(i)].c_str());
    } else if (!wholeSong) {
      // The chunks below belong to the whole song, so a partial load must not replace the header,
      // the song record or the events with them.
      continue;
    } else if (SongFileIsId(chunk, "STNF")) {
      Take(m_header, sizeof m_header, chunk);
    } else if (SongFileIsId(chunk, "MKSG")) {
      // Held until the loop ends: decoding the events needs the count from the settings, and the
      // two chunks may come in either order.
      settings.assign(chunk.data, chunk.data + std::min(chunk.size, kSequencerSettingsBytes));
      sequencerRead = true;
    } else if (SongFileIsId(chunk, "MKBU")) {
      events.assign(chunk.data, chunk.data + std::min(chunk.size, kEventBufferBytes));
      sequencerRead = true;
    } else if (SongFileIsId(chunk, "STFI")) {
      Take(m_songRecord, sizeof m_songRecord, chunk);
      KeepOldTexts(m_songRecord, oldRecord);
      // Comes last so that texts KeepOldTexts copied in also end in a zero.
      TerminateRecordTexts(m_songRecord);
    }
  }
  if (wholeSong && sequencerRead) ReadSequencerChunks(settings, events);
  if (wholeSong && !(GetInt(m_header, kHeaderFlags) & kHeaderTempoInHeader)) {
    // Older files kept the tempo in the song's record.
    const double tempo = GetDouble(m_songRecord, pfr::Tempo);
    SetDouble(m_header, kHeaderTempo, tempo);
    SetDouble(m_header, kHeaderBaseTempo, tempo);
  }
  if (wholeSong) {
    // A tempo no song can have would stall the sequencer's timing.
    auto sane = [](double value, double low, double high) { return std::isfinite(value) && value > low && value <= high; };
    // The lower bound itself is excluded, so a tempo of 0 becomes 120. A pitch must lie above -49
    // and be at most 48, else it becomes 0; NaN and infinity fail as well.
    if (!sane(GetTempo(), 0, kMaxTempo)) SetDouble(m_header, kHeaderTempo, kFallbackTempo);
    if (!sane(GetBaseTempo(), 0, kMaxTempo)) SetDouble(m_header, kHeaderBaseTempo, kFallbackTempo);
    if (!sane(GetPitchShift(), -kMaxPitch - 1, kMaxPitch)) SetDouble(m_header, kHeaderPitch, 0.0);
  }
  // Waits until all chunks are in, because a slot's header, audio block and file record can come
  // from different chunks.
  for (int n = std::max(first, 0); n <= std::min(last, kSlots - 1); ++n) {
    CEffectSetupRecord& record = m_slots[n];
    const int32_t kind = record.GetLayerKind();
    if (kind == kKindAudio) {
      // Saved volumes are in the files' scale; the engine plays 0-32,767.
      int32_t& volume = record.audio[kAudioVolume];
      // Only -3,000 to 0 is taken as the stored scale: -1,499 becomes 16,389, the middle of 16,384
      // to 16,394. A positive volume is kept as it is.
      if (volume <= 0 && volume >= VolumeToFile(0)) volume = VolumeFromFile(volume);
      if (record.audio[kAudioPan] == 0) record.audio[kAudioPan] = 400;
    }
    const int32_t type = GetInt(record.fileRecord, pfr::Type);
    // These slots keep an empty physical path; the others get the full path, the one RecordPath
    // would fall back to.
    if (!GetInt(record.header, kUsed) || kind == kKindMidiSample || (type >= 10 && type <= 13) ||
        GetText(record.header, kStoredFileName, kStoredFileNameBytes) == "Audio Visualisation")
      continue;
    if (record.fileRecord[pfr::PhysicalPath] == 0)
      std::memcpy(record.fileRecord + pfr::PhysicalPath, record.fileRecord + pfr::FullPath, pfr::PathSize);
  }
  return result;
}

// The range is clamped to the existing slots, and only one that covers them all loads the
// song-wide parts. A file that cannot be read returns 0 before ResetSlots and tells no listener;
// one that is no song also returns 0, but leaves the range reset and tells them.
int CTessoSetup::LoadSong(const char* path, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, kSlots - 1);
  for (int slot = first; slot <= last; ++slot) m_slots[slot].block.SetParamSet(nullptr);
  if (m_sequencer) m_sequencer->Stop(m_engine);
  std::vector<uint8_t> data;
  const uint8_t* list = nullptr;
  size_t listSize = 0;
  // Read before the mutex is taken, so that nobody waits for the disk while holding out for the
  // setup.
  if (!songenvelope::ReadSongFile(path, data)) return 0;
  const bool whole = first == 0 && last == kSlots - 1;
  int result = 0;
  {
    std::lock_guard hold(m_mutex);
    ++m_loading;
    ResetSlots(first, last);
    if (!songenvelope::FindSongList(data.data(), data.size(), list, listSize)) {
      OutputDebugString((std::string("Song setup: ") + path + " is no song file\n").c_str());
    } else {
      // A song read in part still loads: what was read stays.
      ReadSongList(list, listSize, whole ? TRUE : FALSE, first, last);
      if (whole) ApplyLoadedSong(path);
      result = 1;
    }
    --m_loading;
    m_modified = FALSE;
  }
  if (result) OutputDebugString((std::string("Song setup: LoadSong read ") + path + "\n").c_str());
  // Stands after the locked block because listeners are called outside the setup mutex.
  NotifyContentChanged();
  return result;
}

// Settles what depends on several parts of a whole song: its length, the sequencer's state, the
// markers and the shown name. LoadSong calls it with the mutex held.
void CTessoSetup::ApplyLoadedSong(const std::string& path) {
  MarkTracksStale();
  CEffectSetupRecord& video2 = m_slots[kVideoSlot2];
  if (video2.GetLayerKind() == kKindVideo) {
    // A video in this slot gets keys 72 to 83 with root key 83, whatever the file says.
    SetInt(video2.header, kRootKey, 83);
    SetInt(video2.header, kKeyLow, 72);
    SetInt(video2.header, kKeyHigh, 83);
  }
  const int32_t flags = GetInt(m_header, kHeaderFlags);
  LONGLONG length = 0;
  const LONGLONG lengthMs = GetInt(m_songRecord, pfr::LengthMs);
  // The first source that applies gives the length in samples: the record's sample count if
  // flagged, then its milliseconds, then the header's. 1,000 ms give 44,100 samples; with no
  // source the length is 0.
  if (flags & kHeaderLengthFromRecord) {
    length = GetInt64(m_songRecord, pfr::LengthSamples);
  } else if (lengthMs > 0) {
    length = static_cast<LONGLONG>(static_cast<double>(lengthMs) * 44.1);
    const LONGLONG end = GetInt64(m_songRecord, pfr::EndPosition);
    // An end that is unset or past the song moves to the song's end.
    if (end <= 0 || end > length) SetInt64(m_songRecord, pfr::EndPosition, length);
  } else if (GetInt(m_header, kHeaderLengthMs) > 0) {
    length = static_cast<LONGLONG>(GetInt(m_header, kHeaderLengthMs) * 44.1);
  }
  length = std::max<LONGLONG>(length, 0);
  SetInt64(m_songRecord, pfr::LengthSamples, length);
  // Needs the final length, so it must follow the steps above.
  if (m_sequencer) {
    m_sequencer->SetTempo(GetBaseTempo());
    m_sequencer->SetPosition(0);
    m_sequencer->SetSongEnd(length);
  }
  const int32_t start = GetInt(m_header, kHeaderStartMarker);
  const int32_t end = GetInt(m_header, kHeaderEndMarker);
  // A marker of 0 or less counts as unset and leaves the slot's record alone; an end past the song
  // is cut to its length.
  if (start > 0) SetInt64(m_slots[kAudioTrackSlot].fileRecord, pfr::InMarker, start);
  if (end > 0) SetInt64(m_slots[kAudioTrackSlot].fileRecord, pfr::EndPosition, std::min<LONGLONG>(end, length));
  // Such a song is shown under its file name: Songs\Tune.abc gives Tune.abc, and a path without a
  // slash is used whole.
  if (GetSongName().find("Empty Song") != std::string::npos) {
    const size_t slash = path.find_last_of("\\/");
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    SetText(m_songRecord, pfr::DisplayName, pfr::PathSize, file);
  }
}

int CTessoSetup::LoadSongFile(const uint8_t* storedRecord, int first, int last) {
  if (!storedRecord) return 0;
  // RecordPath gives the physical path, or the full path when that is empty.
  return LoadSong(RecordPath(storedRecord).c_str(), first, last);
}

int CTessoSetup::SaveSong(const char* path) {
  std::vector<uint8_t> data;
  {
    std::lock_guard hold(m_mutex);
    // Only the volumes differ between the stored form and the playing one;
    // the older path field and the format words stay as written.
    std::vector<int32_t> volumes(kSlots);
    for (int slot = 0; slot < kSlots; ++slot) {
      CEffectSetupRecord& record = m_slots[slot];
      volumes[static_cast<size_t>(slot)] = record.audio[kAudioVolume];
      if (record.GetLayerKind() == kKindAudio && record.audio[kAudioVolume] > 0)
        record.audio[kAudioVolume] = VolumeToFile(record.audio[kAudioVolume]);
      // Unlike the volumes, this path is not put back after writing.
      std::memcpy(record.fileRecord + pfr::FullPath, record.fileRecord + pfr::PhysicalPath, pfr::PathSize);
      SetInt(record.header, kFormatWord, kFormatCurrent | (slot == 0 ? kFormatFirstSlot : 0));
    }
    std::memcpy(m_songRecord + pfr::FullPath, m_songRecord + pfr::PhysicalPath, pfr::PathSize);
    // With 0 here, ApplyLoadedSong takes the length from the song record when the file is loaded
    // again.
    SetInt(m_header, kHeaderLengthMs, 0);
    // Must precede WriteSongFile, which writes m_tracks as it finds them.
    SyncTrackSettings(TRUE);
    WriteSongFile(data);
    // Done before the mutex is released, so whoever takes it next finds 16,384 again and not
    // -1,499.
    for (int slot = 0; slot < kSlots; ++slot) {
      CEffectSetupRecord& record = m_slots[slot];
      record.audio[kAudioVolume] = volumes[static_cast<size_t>(slot)];
    }
  }
  // The data is complete by now, so the disk write needs no lock. A failed write leaves m_modified
  // as it was.
  if (!songenvelope::WriteSongFile(path, data)) return 0;
  m_modified = FALSE;
  return 1;
}
