// A song setup's play control on the play engine: the audio track loaded
// from a file, start, stop, pause, tempo, positions and routing. The setup
// mutex is taken before the player lock, and the player lock before the
// sequencer's mutex.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/buffer/CTableInfo.h"
#include "audio/files/CAudioFileInfo.h"
#include "app/events/MainWindowMessages.h"
#include "playback/service/IPlaybackWindow.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/midi/CMidiProcessor.h"
#include "playback/midi/CMidiSong.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/ISongVideoPlayer.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Time.h"
#include "platform/media/Acm.h"
#include "platform/user/User.h"

using namespace songslot;
namespace pfr = PlayerFileRecord;

namespace {

// StartSong puts this in the velocity byte of the audio-track note; 127 is the highest value a
// MIDI data byte holds.
constexpr int kFullVelocity = 127;
// How long a start waits for a setup another thread holds.
constexpr DWORD kStartNoteWaitMs = 500;
// Whole loads never exceed an hour, whatever the limit is set to.
constexpr DWORD kMaxSlotFrames = 44100u * 60 * 60;
// The open mode of the play engine's loads.
constexpr int kStreamOpenMode = 1;
// A whole load decodes 16384 frames at a time.
constexpr DWORD kReadBlockFrames = 1u << 14;
// SetScrub cuts its direction to this many either way, just under a second at 44100 Hz.
constexpr int kScrubFrames = 44000;
// OnSequencerTick leaves at least this long between two position notices to the listeners.
constexpr DWORD kPositionNoticeMs = 100;

}  // namespace

// A slot's sound sits in one of two arrays, depending on how LoadSlotAudio took it in, so both are
// asked. The slot number is not checked here.
bool CTessoSetup::HasSlotAudio(int slot) const {
  return m_audio[static_cast<size_t>(slot)] || m_streams[static_cast<size_t>(slot)];
}

// A whole load answers with the frames really decoded, a stream with the count its reader reports.
// A slot with neither has 0 frames.
LONGLONG CTessoSetup::GetSlotFrames(int slot) const {
  if (const CAudioBuffer* audio = m_audio[static_cast<size_t>(slot)].get()) return audio->GetFrameCount();
  const CAudioFileInfo* stream = m_streams[static_cast<size_t>(slot)].get();
  return stream && stream->GetReader() ? stream->GetReader()->GetFrameCount() : 0;
}

// Fills either m_streams or m_audio for the slot and does not empty the other, so LoadFile calls
// FreeSlotAudio first, under the setup mutex. Each failure returns before the slot's arrays or
// flags change. The start frame matters to a stream only; a whole load always begins at frame 0.
bool CTessoSetup::LoadSlotAudio(int slot, const std::string& path, LONGLONG startFrame) {
  const bool askedToStream = m_slots[slot].audio[kAudioFlags] & kAudioStreamed;
  // The normalising reader delivers every song it can open (WAV of any
  // depth and rate, MP3, Ogg Vorbis ...) as 16-bit stereo at 44100 Hz; one
  // open serves both a stream and a whole load.
  auto stream = std::make_unique<CAudioFileInfo>();
  CFileInfo record;
  record.SetPath(path.c_str());
  if (stream->Open(record, kStreamOpenMode, 0) != 0) return false;
  CAudioStreamReader* reader = stream->GetReader();
  const DWORD frames = reader->GetFrameCount();
  if (frames == 0) return false;
  // The limit counts frames. Its ceiling of 158,760,000 frames comes to 635,040,000 bytes, at 4
  // bytes for a 16-bit stereo frame.
  if (askedToStream || frames > std::min(m_wholeLoadLimit, kMaxSlotFrames)) {
    // The start stays on a frame that exists: with 1000 frames, a start of 5000 becomes 999. The
    // zero-length return above keeps frames - 1 from wrapping round.
    stream->startPosition = static_cast<ULONGLONG>(std::clamp<LONGLONG>(startFrame, 0, frames - 1));
    // Bytes divided by 4 give frames. Without an engine, or with one that refills in small pieces,
    // the stream still prepares for 65536 / 4 = 16384 frames.
    stream->Prepare(static_cast<DWORD>(std::max(m_engine ? m_engine->GetLargestRefillBytes() : 0, 65536) / 4));
    if (!stream->ReadHead()) return false;
    stream->owner = &m_playSlots[static_cast<size_t>(slot)];
    // The flag is set also where the length alone forced the stream, so the record tells how the
    // slot is really played.
    m_slots[slot].audio[kAudioFlags] |= kAudioStreamed;
    m_streams[static_cast<size_t>(slot)] = std::move(stream);
    return true;
  }
  auto buffer = std::make_unique<CAudioBuffer>();
  if (!buffer->Create(frames, CAudioBuffer::kShort)) return false;
  auto* out = static_cast<int16_t*>(buffer->GetFramePtr(0));
  DWORD done = 0;
  // A song of 40000 frames is read as 16384, 16384 and 7232. A frame is two samples, hence the 2 *
  // done. A read that gives nothing ends the loop, and what came before it is kept.
  while (done < frames) {
    const DWORD want = std::min<DWORD>(frames - done, kReadBlockFrames);
    const int got = reader->ReadFrames(done, static_cast<int>(want), out + 2 * static_cast<size_t>(done));
    if (got <= 0) break;
    done += static_cast<DWORD>(got);
  }
  if (done == 0) return false;
  // A compressed song's length is an estimate from its header: what the
  // decoder really gives is the song.
  if (done < frames) {
    auto exact = std::make_unique<CAudioBuffer>();
    if (!exact->Create(done, CAudioBuffer::kShort)) return false;
    std::memcpy(exact->GetFramePtr(0), buffer->GetFramePtr(0), static_cast<size_t>(done) * 4);
    buffer = std::move(exact);
  }
  m_audio[static_cast<size_t>(slot)] = std::move(buffer);
  return true;
}

// Copies the slot's record into the form the engine plays, with each number brought into range.
// The samples and stream pointers are borrowed from the setup's arrays, so this must run again
// whenever the slot's audio changes. What belongs to a sounding voice (voice, heldByNote,
// startedBySong) is left alone.
void CTessoSetup::SyncPlaySlot(int slot) {
  const CEffectSetupRecord& record = m_slots[slot];
  TPlaySlot& play = m_playSlots[static_cast<size_t>(slot)];
  play.song = m_songNumber;
  play.slot = slot;
  const int32_t type = GetInt(record.header, kType);
  play.type = type == kTypeAudioObject ? TPlaySlot::kAudio : TPlaySlot::kKeyMapped;
  play.channel = std::clamp(record.audio[kAudioChannel], 0, CPlayEngine::kChannels - 1);
  play.baseVolume = play.volume = std::clamp(record.audio[kAudioVolume], 0, 32767);
  play.pan = std::clamp(record.audio[kAudioPan], 0, 800);
  play.fadeLength = std::max(record.audio[kAudioFade], 0);
  play.looping = record.audio[kAudioFlags] & kAudioLoop;
  play.keepPitch = record.audio[kAudioFlags] & 0x20;
  // A tempo of zero or below becomes 1. So does a NaN, because std::max keeps its first argument
  // when the comparison fails.
  play.tempo = std::max(1.0f, GetFloat(record.header, kTempo));
  play.rootKey = GetInt(record.header, kRootKey);
  play.samples = m_audio[static_cast<size_t>(slot)].get();
  play.stream = m_streams[static_cast<size_t>(slot)].get();
}

// Replaces the audio track with the file the record names, and fills the song record, tempo,
// markers and sequencer from it. Returns 1 when loaded, 0 otherwise. An absent record or empty
// path returns before the old song is touched; a file that cannot be read has already cost the old
// track its audio, so that slot is reset. The synchronous flag only chooses between a message box
// and the debug output.
int CTessoSetup::LoadFile(int, const uint8_t* storedRecord, BOOL synchronous) {
  MarkTracksStale();
  if (!storedRecord) return 0;
  const std::string path = RecordPath(storedRecord);
  if (path.empty()) return 0;
  CloseVideo();
  // These kinds of setup start over with every slot empty. The others keep their remaining slots
  // and change the audio track alone.
  if (m_kind == 1 || (m_kind >= 3 && m_kind <= 6)) {
    ClearSlots(0, kSlots - 1);
    ResetSlots(0, kSlots - 1);
  }
  // The sequencer stops before the audio it was playing is freed below.
  if (m_sequencer) m_sequencer->Stop(m_engine);
  int result = 0;
  {
    std::lock_guard hold(m_mutex);
    FreeSlotAudio(kAudioTrackSlot);
    CEffectSetupRecord& track = m_slots[kAudioTrackSlot];
    if (LoadSlotAudio(kAudioTrackSlot, path, GetInt(storedRecord, pfr::StreamStart))) {
      std::memcpy(track.fileRecord, storedRecord, sizeof track.fileRecord);
      TerminateRecordTexts(track.fileRecord);
      SetInt(track.header, kUsed, 1);
      SetInt(track.header, kKind, kKindAudio);
      SetInt(track.header, kType, kTypeAudioObject);
      SetInt(track.header, kRootKey, 44);
      // The track does not loop, and it starts silent until StartSong sends its note.
      track.audio[kAudioFlags] = (track.audio[kAudioFlags] | kAudioStartsSilent) & ~kAudioLoop;
      track.audio[kAudioSampleRate] = 44100;
      // A pan of 0 counts as not set and becomes 400, the middle of the 0 to 800 that SyncPlaySlot
      // allows.
      if (track.audio[kAudioPan] == 0) track.audio[kAudioPan] = 400;
      const LONGLONG frames = GetSlotFrames(kAudioTrackSlot);
      const double fileTempo = GetDouble(storedRecord, pfr::Tempo);
      // The file's tempo counts only with its flag set and a finite value above 0 and up to 1000.
      // A record that says 128 without the flag plays at 120.
      const bool hasTempo = (GetInt(storedRecord, pfr::PlayFlags) & 0x2) && std::isfinite(fileTempo) &&
                            fileTempo > 0 && fileTempo <= 1000;
      const double tempo = hasTempo ? fileTempo : 120.0;
      // The song record is copied before the markers are cut to the real length, so both records
      // get them separately further down. Only the song record takes type 9; the track keeps the
      // file's own type.
      std::memcpy(m_songRecord, track.fileRecord, sizeof m_songRecord);
      SetInt(m_songRecord, pfr::Type, 9);
      SetInt64(m_songRecord, pfr::LengthSamples, frames);
      SetDouble(m_header, kHeaderTempo, tempo);
      SetDouble(m_header, kHeaderBaseTempo, tempo);
      SetFloat(track.header, kTempo, static_cast<float>(tempo));
      const LONGLONG start = std::clamp<LONGLONG>(GetInt(storedRecord, pfr::StreamStart), 0, frames);
      const int32_t storedEnd = GetInt(storedRecord, pfr::StreamEnd);
      // An end of zero or less means the whole file. With 1,000,000 frames, a stored start of
      // 1,200,000 and an end of 800,000, the start is first cut to 1,000,000 and then to the end,
      // so both markers stand at 800,000 and never cross.
      const LONGLONG end = storedEnd > 0 ? std::min<LONGLONG>(storedEnd, frames) : frames;
      SetInt64(track.fileRecord, pfr::InMarker, std::min(start, end));
      SetInt64(track.fileRecord, pfr::EndPosition, end);
      SetInt64(track.fileRecord, pfr::LengthSamples, frames);
      SetInt(m_songRecord, pfr::StreamStart, static_cast<int32_t>(std::min(start, end)));
      SetInt(m_songRecord, pfr::StreamEnd, static_cast<int32_t>(end));
      // Comes after the tempo, root key, pan and flags are set, because the play slot takes copies
      // of them.
      SyncPlaySlot(kAudioTrackSlot);
      if (m_sequencer) {
        m_sequencer->SetTempo(tempo);
        m_sequencer->SetSongEnd(frames);
        m_sequencer->SetPosition(0);
      }
      result = 1;
    } else {
      ResetSlot(kAudioTrackSlot);
      const std::string text = "Cannot read the audio file \"" + path + "\".";
      if (!synchronous) ShowMessage(text, MB_ICONERROR);
      else OutputDebugString((text + "\n").c_str());
    }
  }
  NotifyContentChanged();
  return result;
}

// Gives the engine's song entry this setup's sequencer, tempos and pitch under the player lock, so
// no render sees half of them. StartSong calls it before the sequencer plays. A base tempo of zero
// or less is passed on as 120.
void CTessoSetup::HookEngineSong() {
  if (!m_engine) return;
  std::lock_guard player(m_engine->GetPlayerLock());
  TPlaySong& song = m_engine->GetSong(m_songNumber);
  song.sequencer = m_sequencer.get();
  song.tempo = GetTempo();
  song.baseTempo = GetBaseTempo() > 0 ? GetBaseTempo() : 120.0;
  song.pitchShift = static_cast<int>(GetPitchShift());
  if (m_sequencer) m_sequencer->SetSetup(this);
}

// Clears what still sounds, hooks the song up, starts the sequencer, then the voices, the track's
// note and at last the video. The voices need the position the sequencer has after Play, so they
// cannot come earlier. Returns 0 when there is no engine or sequencer, or when the output or the
// sequencer does not start.
int CTessoSetup::StartSong(LONGLONG startTime, int) {
  if (!m_engine || !m_sequencer) return 0;
  m_engine->SetBusy(TRUE);
  if (m_engine->IsStopped() && !m_engine->StartOutput()) return 0;
  SendNotesOff(startTime, 0, kSlots - 1);
  m_engine->StopSongVoices(m_songNumber, startTime);
  // The song's voices are gone: nothing the processor still counts sounds.
  m_processor->Reset();
  MarkTracksStale();
  HookEngineSong();
  if (!m_sequencer->Play(m_engine, startTime)) {
    m_sequencer->SetPlayState(CMidiSong::kStopPassed);
    m_engine->SetBusy(FALSE);
    return 0;
  }
  // A pending special start is used up by one start; the next one is ordinary again.
  if (m_startPending) {
    m_sequencer->SetPlayState(CMidiSong::kSpecialStart);
    m_startPending = FALSE;
  }
  {
    std::lock_guard player(m_engine->GetPlayerLock());
    // The position is in frames and the seek in bytes: frame 44100 is byte 176400.
    // StartHeldObjects takes the same lock again, which a recursive mutex allows; holding it here
    // too keeps the position and the voices in step.
    StartHeldObjects(m_sequencer->GetPosition() * 4, startTime);
  }
  // The audio-track note makes the track audible. A setup another thread
  // holds for a moment would lose it, and the track stayed silent: the
  // start waits for the setup first.
  const CEffectSetupRecord& track = m_slots[kAudioTrackSlot];
  if (GetInt(track.header, kUsed) && track.GetLayerKind() == kKindAudio) {
    TryLock(kStartNoteWaitMs);
    const DWORD channel = static_cast<DWORD>(GetInt(track.header, kMidiChannel) & 0x0F);
    const DWORD root = static_cast<DWORD>(std::clamp(GetInt(track.header, kRootKey), 0, 127));
    // Status and channel sit in the low byte, then the note, then the velocity: channel 0 with
    // root 44 gives 0x7F2C90.
    SendEngineEvent(0x90u | channel | root << 8 | static_cast<DWORD>(kFullVelocity) << 16, startTime, FALSE);
  }
  StartVideo();
  m_engine->SetBusy(FALSE);
  return 1;
}

// Gives each used audio object that has sound a voice at the song's position. Each slot is synced
// first, so the engine sees the record's present values and audio pointers.
void CTessoSetup::StartHeldObjects(LONGLONG startBytes, LONGLONG startTime) {
  if (!m_engine) return;
  std::lock_guard player(m_engine->GetPlayerLock());
  for (int slot = 0; slot < kSlots; ++slot) {
    const CEffectSetupRecord& record = m_slots[slot];
    TPlaySlot& play = m_playSlots[static_cast<size_t>(slot)];
    if (!GetInt(record.header, kUsed) || GetInt(record.header, kType) != kTypeAudioObject ||
        !HasSlotAudio(slot))
      continue;
    SyncPlaySlot(slot);
    // A slot held by a note is already sounding, and a second voice would double it.
    if (play.heldByNote) continue;
    if (startBytes > 0) play.pendingSeekBytes = startBytes;
    int voice = -1;
    m_engine->StartVoice(&play, &voice, play.rootKey, 0, startTime);
    // No note will end this voice. The mark tells SendNotesOff to stop it directly.
    play.startedBySong = true;
  }
}

// Works in three steps: drops waiting video triggers, sends the note-offs, then under the player
// lock stops the voices the song started and clears the slots' note state. The state must be
// cleared last, because the list of note-offs is built from it. An empty range after clamping does
// nothing to the slots.
void CTessoSetup::SendNotesOff(LONGLONG time, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, kSlots - 1);
  // The notes that end what notes started go through the processor, which
  // takes the setup lock before the player lock: they go out first.
  const auto noteOff = [](int channel, int note) {
    // Channel 2 and note 60 give 0x3C82: the note-off status in the low byte, the note above it
    // and velocity 0.
    return 0x80u | static_cast<DWORD>(channel & 0x0F) | static_cast<DWORD>(note & 0x7F) << 8;
  };
  {
    // A scene that a note switched on and no frame has taken yet would
    // still start after the song stops; the note-offs below then switch
    // off what the held notes started.
    std::lock_guard hold(m_mutex);
    for (int slot = first; slot <= last; ++slot)
      if (m_slots[slot].GetLayerKind() == kKindVideo) m_slots[slot].block.ClearSlotTriggers();
  }
  // The messages are gathered first and sent afterwards, so handling one cannot change the flags
  // the others are picked by. The same note may be listed twice, for example when a slot on
  // channel 0 is held by both marks.
  std::vector<DWORD> offs;
  for (int slot = first; slot <= last; ++slot) {
    const CEffectSetupRecord& record = m_slots[slot];
    const int channel = GetInt(record.header, kMidiChannel);
    const int root = GetInt(record.header, kRootKey);
    const bool audioObject = GetInt(record.header, kUsed) && record.GetLayerKind() == kKindAudio &&
                             GetInt(record.header, kType) == kTypeAudioObject;
    if (audioObject && m_playSlots[static_cast<size_t>(slot)].heldByNote) offs.push_back(noteOff(channel, root));
    const bool instrument = GetInt(record.header, kUsed) && record.GetLayerKind() == kKindAudio &&
                            GetInt(record.header, kType) == kTypeMidi;
    if (instrument && (record.audio[kAudioPlayFlags] & kPlayNoteOffPending)) offs.push_back(noteOff(channel, root));
    // A clip's note came on channel 0.
    if (GetInt(record.header, kNoteHeld)) offs.push_back(noteOff(0, root));
  }
  for (const auto& [channel, note] : m_processor->GetSoundingNotes(first, last)) offs.push_back(noteOff(channel, note));
  for (DWORD message : offs) SendMidiEvent(message, time);
  // Stays empty without an engine; the slots are cleared all the same.
  std::unique_lock<std::recursive_mutex> player;
  if (m_engine) player = std::unique_lock(m_engine->GetPlayerLock());
  for (int slot = first; slot <= last; ++slot) {
    TPlaySlot& play = m_playSlots[static_cast<size_t>(slot)];
    if (m_engine && play.startedBySong && play.voice >= 0) m_engine->StopVoice(play.voice, time, FALSE);
    play.heldByNote = false;
    play.startedBySong = false;
    CEffectSetupRecord& record = m_slots[slot];
    record.audio[kAudioPlayFlags] &= ~kPlayNoteOffPending;
    SetInt(record.header, kNoteHeld, 0);
    SetInt(record.header, kStoredNote, 0);
    SetInt(record.header, kStoredVelocity, 0);
  }
}

// A negative time means now on the engine's clock. The note-offs go out before the remaining
// voices are stopped and the sequencer halts. Without an engine this does nothing and still
// returns 1.
int CTessoSetup::StopSong(LONGLONG stopTime) {
  if (!m_engine) return 1;
  if (stopTime < 0) stopTime = m_engine->GetSampleTime();
  SendNotesOff(stopTime, 0, kSlots - 1);
  m_engine->StopSongVoices(m_songNumber, stopTime);
  if (m_sequencer) m_sequencer->Stop(m_engine);
  StopVideo();
  return 1;
}

// The sequencer is toggled first, so the state read afterwards is the new one and the video
// follows it.
int CTessoSetup::PauseSong() {
  if (m_sequencer) m_sequencer->TogglePause(m_engine);
  PauseVideo(HasSongContent() == CMidiSong::kPlaying);
  return 1;
}

// Cuts the voices only: the sequencer keeps its state and the slots keep their note marks.
void CTessoSetup::SilenceSong(LONGLONG clock) {
  if (m_engine) m_engine->StopSongVoices(m_songNumber, clock);
}

void CTessoSetup::PauseVoices(BOOL pause) {
  if (m_engine) m_engine->PauseSongVoices(m_songNumber, pause);
}

// The song stops early by the crossfade. An end at 441000 with a crossfade of 5000 ms (220500
// frames) stops at 220500; a crossfade longer than the song gives 0.
LONGLONG CTessoSetup::GetStopPosition() { return std::max<LONGLONG>(GetPlayEnd() - m_crossfadeFrames, 0); }

// Percent is relative to the base tempo: 120 with +5 gives 126, and the video runs at 1.05. At
// -100 or below the tempo would be zero or negative, so such values change nothing. The player
// lock is released before SetVideoRate takes the setup mutex, which keeps the lock order.
void CTessoSetup::SetTempoAdjust(double percent) {
  if (!std::isfinite(percent) || percent <= -100.0) return;
  const double tempo = GetBaseTempo() * (1.0 + percent / 100.0);
  SetDouble(m_header, kHeaderTempo, tempo);
  SetDouble(m_header, kHeaderTempoAdjust, percent);
  if (m_engine) {
    std::lock_guard player(m_engine->GetPlayerLock());
    m_engine->GetSong(m_songNumber).tempo = tempo;
  }
  SetVideoRate(1.0 + percent / 100.0);
  NotifyContentChanged();
}

// The length is kept even when nothing plays, for a later GetStopPosition. A song in its special
// start gets no crossfade, and only a running sequencer has its stop position moved.
void CTessoSetup::SetCrossfadeLength(int milliseconds) {
  const int state = m_sequencer ? m_sequencer->GetPlayState() : 0;
  m_crossfadeFrames = state == CMidiSong::kSpecialStart ? 0 : static_cast<LONGLONG>(std::max(milliseconds, 0) * 44.1);
  if (m_sequencer && (state == CMidiSong::kPlaying || state == CMidiSong::kSpecialStart))
    m_sequencer->SetStopPosition(GetStopPosition());
}

// The target counts song frames, the jump output frames, which differ by the tempo ratio. The
// callers have checked that there is a sequencer.
void CTessoSetup::MoveSequencer(LONGLONG target, LONGLONG jumpFrames) {
  // Under the player lock no render comes between the position and the
  // jump its voices make.
  std::unique_lock<std::recursive_mutex> player;
  if (m_engine) player = std::unique_lock(m_engine->GetPlayerLock());
  m_sequencer->SetPosition(target);
  m_sequencer->ReportJump(jumpFrames);
}

void CTessoSetup::ScrubStep(int frames) {
  if (!m_sequencer) return;
  const int state = m_sequencer->GetPlayState();
  if (state != CMidiSong::kPlaying && state != CMidiSong::kPaused && state != CMidiSong::kSpecialStart) return;
  // Steps come faster than blocks while the user winds: one at a time.
  if (m_sequencer->HasJump()) return;
  // Output frames become song frames: at a ratio of 1.5, a step of 4410 moves the song 6615. A
  // step past either end is dropped, not shortened.
  const LONGLONG target = m_sequencer->GetRenderPosition() + static_cast<LONGLONG>(frames * GetTempoRatio());
  if (target < 0 || target > GetSongLength()) return;
  MoveSequencer(target, frames);
}

// The video learns only the sign of the direction. Without a video the direction is just stored;
// with one, a return to 0 restores its rate and moves the sequencer to its picture.
void CTessoSetup::SetScrub(int direction) {
  direction = std::clamp(direction, -kScrubFrames, kScrubFrames);
  const int before = m_scrubDirection;
  m_scrubDirection = direction;
  // Every start clears the scrub: only a change reaches the video, whose
  // rate would otherwise lose the song's tempo adjustment.
  if (direction == before) return;
  LONGLONG videoFrames = -1;
  {
    std::lock_guard hold(m_mutex);
    if (!m_videoPlayer) return;
    m_videoPlayer->SetFastPlay(direction < 0 ? -1 : direction > 0 ? 1 : 0);
    if (direction != 0) return;
    const double adjust = GetDouble(m_header, kHeaderTempoAdjust);
    if (std::isfinite(adjust) && adjust != 0.0 && adjust > -100.0) m_videoPlayer->SetRate(1.0 + adjust / 100.0);
    const double percent = std::clamp(m_videoPlayer->GetPositionPercent(), 0.0, 100.0);
    videoFrames = static_cast<LONGLONG>(static_cast<double>(GetSongLength()) * percent / 100.0);
  }
  // The picture ran on its own while the user wound it: the song goes on
  // from where the picture stands.
  if (!m_sequencer) return;
  const int state = m_sequencer->GetPlayState();
  if (state != CMidiSong::kPlaying && state != CMidiSong::kPaused && state != CMidiSong::kSpecialStart) return;
  const double ratio = GetTempoRatio() > 0 ? GetTempoRatio() : 1.0;
  MoveSequencer(videoFrames, static_cast<LONGLONG>((videoFrames - m_sequencer->GetRenderPosition()) / ratio));
}

// Each call raises the start count, by which RestorePlayCue sees that a newer start came in. The
// engine's clock is read before the cue lock is taken, so the engine is not called under it.
void CTessoSetup::SetPlayStart(int cue, LONGLONG countdown) {
  const LONGLONG now = m_engine ? m_engine->GetSampleTime() : 0;
  std::lock_guard hold(m_cueLock);
  m_cueState = cue;
  m_countdown = countdown;
  m_referenceTime = now;
  ++m_cueStarts;
}

CTessoSetup::TPlayCue CTessoSetup::GetPlayCue() const {
  std::lock_guard hold(m_cueLock);
  return {m_cueState, m_countdown, m_referenceTime};
}

// Does not raise the start count, so marks taken earlier stay valid.
void CTessoSetup::SetPlayCue(const TPlayCue& cue) {
  std::lock_guard hold(m_cueLock);
  m_cueState = cue.state;
  m_countdown = cue.countdown;
  m_referenceTime = cue.reference;
}

CTessoSetup::TPlayCueMark CTessoSetup::MarkPlayCue() const {
  std::lock_guard hold(m_cueLock);
  return {{m_cueState, m_countdown, m_referenceTime}, m_cueStarts};
}

// Puts the cue back only if no SetPlayStart came since the mark. A mark taken at count 7 is
// refused once the count is 8, and the newer cue stays.
bool CTessoSetup::RestorePlayCue(const TPlayCueMark& mark) {
  std::lock_guard hold(m_cueLock);
  if (m_cueStarts != mark.starts) return false;
  m_cueState = mark.cue.state;
  m_countdown = mark.cue.countdown;
  m_referenceTime = mark.cue.reference;
  return true;
}

void CTessoSetup::SetPositionByPercent(float percent) {
  if (!m_sequencer || !std::isfinite(percent)) return;
  const int state = m_sequencer->GetPlayState();
  if (state != CMidiSong::kPlaying && state != CMidiSong::kPaused && state != CMidiSong::kSpecialStart) return;
  percent = std::clamp(percent, 0.0f, 100.0f);
  const LONGLONG start = GetPlayStart();
  // The percent runs over the played range, not the file: from 441000 to 4851000, 50 percent is
  // frame 2646000.
  const LONGLONG target = start + static_cast<LONGLONG>((GetPlayEnd() - start) * (percent / 100.0));
  const double ratio = GetTempoRatio() > 0 ? GetTempoRatio() : 1.0;
  // The voices stand where the last block ended.
  const LONGLONG jump = static_cast<LONGLONG>((target - m_sequencer->GetRenderPosition()) / ratio);
  MoveSequencer(target, jump);
  // Takes the setup mutex, so it comes after MoveSequencer has let go of the player lock.
  SeekVideo(target);
}

void CTessoSetup::SetOutputRouting(int unit, BOOL on) {
  if (!m_engine || m_engine->GetUnitCount() <= 1 || unit < 0 || unit >= m_engine->GetUnitCount()) return;
  {
    std::lock_guard player(m_engine->GetPlayerLock());
    // Unit 0 has bit 1 (value 2) and unit 2 has bit 3 (value 8). Bit 0 is no unit's and is left as
    // it was.
    const int bit = 1 << (unit + 1);
    m_routing = on ? m_routing | bit : m_routing & ~bit;
    if (CTableInfo* bus = m_engine->GetBus(m_songNumber)) bus->m_routingMask = m_routing;
  }
  // The listeners are called once the player lock is free, so they do not hold up the engine.
  ForEachLocked([this](ITessoSetupListener* listener) { listener->OnRoutingChanged(this); });
}

void CTessoSetup::OnSequencerTick(HWND, int frames) {
  if (!m_sequencer || frames <= 0) return;
  // A stopped or paused song holds its place.
  const int state = m_sequencer->GetPlayState();
  if (state == CMidiSong::kStopped || state == CMidiSong::kPaused) return;
  m_sequencer->Advance(m_engine, frames);
  // Advance may have changed the state, so it is read anew.
  if (m_sequencer->GetPlayState() == CMidiSong::kPlayingRefresh) {
    if (HWND window = playback::GetWindowHandle())
      ::PostMessage(window, mainmsg::kTimeDisplay, static_cast<WPARAM>(m_sequencer->GetPosition()),
                          static_cast<LPARAM>(m_songNumber));
  }
  const DWORD now = GetTickCount();
  // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x60 is 112 ms,
  // and the notice goes out.
  if (now - m_lastPositionNotice >= kPositionNoticeMs) {
    m_lastPositionNotice = now;
    ForEachLocked([this](ITessoSetupListener* listener) { listener->OnPosition(this); });
  }
}

bool CTessoSetup::ExportAudio(TExportJob& job) {
  job.failure = "encoder missing";
  return false;
}
