// The voices of the play engine: starting, stopping and fading them, and
// rendering them into their channels block by block.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/pump/IAudioPumpTick.h"
#include "audio/buffer/CAudioBuffer.h"
#include "audio/buffer/SampleArithmetic.h"
#include "audio/files/CAudioFileInfo.h"
#include "audio/files/CAudioStreamReader.h"
#include "audio/files/CAudioVoiceInfo.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/midi/CMidiSong.h"

namespace {

// Approximately the twelfth root of two, so raising it to a shift of 12 gives a ratio of about 2,
// an octave up, and -12 gives about 0.5.
constexpr double kSemitone = 1.059463;
// How long an offline render waits for a streamed song's next stretch.
constexpr int kOfflineStreamWaitMs = 10000;

// Scales the object's base volume by the velocity in integer steps: 127 keeps the base, 0 gives 0.
// With a base of 32767 and velocity 64 the cut is 63 * 32767 / 127 = 16254, which leaves 16513.
// Velocities outside 0 … 127 are clamped first.
int ObjectVolume(const TPlaySlot& object, int velocity) {
  const int base = object.baseVolume;
  return base - (127 - std::clamp(velocity, 0, 127)) * base / 127;
}

}  // namespace

// Returns a voice to its defaults but carries its render buffer across. RenderVoice dereferences
// that buffer without a test, and assigning a fresh TPlayVoice on its own would destroy it.
void CPlayEngine::ResetVoice(TPlayVoice& voice) {
  std::unique_ptr<CAudioBuffer> buffer = std::move(voice.buffer);
  voice = TPlayVoice{};
  voice.buffer = std::move(buffer);
}

// Frees the slot and undoes what StartVoice set up in the channel and the object. The reset has to
// come last, because it wipes the channel number and the object pointer that the lines before it
// read.
void CPlayEngine::ReleaseVoice(TPlayVoice& voice) {
  voice.active = 0;
  TPlayChannel& channel = m_channels[static_cast<size_t>(voice.channel)];
  // Several voices may share a channel, so it is disabled only when the last of them leaves.
  if (channel.voiceCount > 0 && --channel.voiceCount == 0) channel.enabled = 0;
  if (voice.buffer) voice.buffer->Clear();
  if (voice.object) voice.object->voice = -1;
  ResetVoice(voice);
}

// Length of the object's source in frames, which StartVoice uses as the voice's end. Samples in
// memory take precedence over a stream; a null track, or a stream without a reader, counts as 0
// frames.
LONGLONG GetTrackSourceFrames(const TPlaySlot* track) {
  if (!track) return 0;
  if (track->stream && !track->samples) {
    const CAudioStreamReader* reader = track->stream->GetReader();
    return reader ? static_cast<LONGLONG>(reader->GetFrameCount()) : 0;
  }
  return track->samples ? static_cast<LONGLONG>(track->samples->GetFrameCount()) : 0;
}

// Takes the first free voice, derives its ratios from the object's type and the song, and enables
// its channel. The result is 0 whether or not a voice started, so a caller can only tell from
// voiceIndex, which stays untouched on failure.
int CPlayEngine::StartVoice(TPlaySlot* object, int* voiceIndex, int key, int velocity, LONGLONG startTime) {
  const CAudioVoiceInfo* stream = object && object->stream ? object->stream->GetVoice() : nullptr;
  if (!object || (!object->samples && !stream)) return 0;
  std::lock_guard lock(m_playerLock);
  if (!m_initialised) return 0;
  if (m_stopped && !StartOutput()) return 0;
  auto free = std::find_if(m_voices.begin(), m_voices.end(), [](const TPlayVoice& v) { return !v.active; });
  if (free == m_voices.end()) return 0;
  TPlayVoice& voice = *free;
  ResetVoice(voice);
  const int index = static_cast<int>(free - m_voices.begin());
  voice.object = object;
  object->voice = index;
  if (voiceIndex) *voiceIndex = index;
  voice.end = GetTrackSourceFrames(object);
  const TPlaySong& song = GetSong(object->song);
  if (object->type == TPlaySlot::kAudio) {
    // The two ratios are reciprocal. For an object at tempo 120 in a song at 150, keeping the
    // pitch gives a stretch of 0.8, output frames per source frame; otherwise the resampling ratio
    // is 1.25, source frames per output frame.
    if (object->keepPitch)
      voice.stretchRatio = object->tempo / song.tempo;
    else
      voice.resampleRatio = song.tempo / object->tempo;
    if (song.pitchShift != 0) voice.resampleRatio = std::pow(kSemitone, song.pitchShift);
  } else if (object->type == TPlaySlot::kKeyMapped) {
    // Combines the distance from the root key with the sample's own rate. Key 72 on a root of 60
    // with a 22,050 Hz sample gives about 2 * 0.5 = 1, so the source is read at nearly one frame
    // per output frame.
    voice.resampleRatio =
        std::pow(kSemitone, key - object->rootKey) * object->sampleRate / static_cast<double>(kSampleRate);
    // Kept at or below the last frame, so that a wrap lands on a frame that exists; byte 4000
    // becomes frame 1000.
    voice.loopStart = std::clamp<LONGLONG>(object->loopStartBytes / kFrameBytes, 0, std::max<LONGLONG>(voice.end - 1, 0));
  }
  voice.velocity = velocity;
  object->volume = ObjectVolume(*object, velocity);
  // Current and target start out equal, so the first block plays at full level without a volume
  // ramp.
  voice.volumeTarget = voice.volumeCurrent = object->volume;
  // The pending seek applies to one start only and is cleared below. A seek to the very end is
  // allowed: the fill routines test for the end before they read.
  voice.position = std::clamp<LONGLONG>(object->pendingSeekBytes / kFrameBytes, 0, voice.end);
  object->pendingSeekBytes = 0;
  if (!object->samples) object->stream->GetVoice()->Seek(voice.position);
  // An object with this type bit starts unheard. Its voice still advances, so it keeps time until
  // SetObjectVelocity makes it audible.
  voice.state = (object->type & 4) ? kSilent : kPlaying;
  voice.channel = std::clamp(object->channel, 0, kChannels - 1);
  TPlayChannel& channel = m_channels[static_cast<size_t>(voice.channel)];
  channel.enabled = 1;
  ++channel.voiceCount;
  voice.active = 1;
  WakeAudioPump();
  // Frames of silence before the first sample. A start time of 44,600 at sample time 44,100 gives
  // 500; a time already past gives 0. The lock is still held, so no block can render the voice
  // before this is set.
  voice.startDelay = static_cast<int>(std::clamp<LONGLONG>(startTime - GetSampleTime(), 0, INT32_MAX));
  return 0;
}

// Ends a voice either by a hard cut at the stop time or by a fade that begins there. The cut is
// counted down by RenderChannel, the fade is run by ApplyFades.
void CPlayEngine::StopVoice(int index, LONGLONG stopTime, BOOL immediate) {
  std::lock_guard lock(m_playerLock);
  TPlayVoice* voice = GetVoice(index);
  if (!voice || !voice->active || !voice->object) return;
  voice->stopDelay = static_cast<int>(std::clamp<LONGLONG>(stopTime - GetSampleTime(), 0, INT32_MAX));
  if (voice->object->fadeLength == 0 || immediate) {
    voice->state = kStopping;
    // With no delay left the voice is freed at once, without waiting for another block.
    if (voice->stopDelay == 0) ReleaseVoice(*voice);
    return;
  }
  voice->fadeActive = 1;
  // ApplyFades lowers the gain by twice this rate per frame, so the fade lasts 100 frames per unit
  // of fadeLength. A length of 10 gives a rate of -0.0005, a step of 0.001 and 1,000 frames, about
  // 23 ms.
  voice->fadeRate = -1.0 / (200.0 * voice->object->fadeLength);
  // Offline the voice keeps its state; the fade runs all the same, because ApplyFades goes by
  // fadeActive.
  if (!m_offline) voice->state = kFadingOut;
}

// Cuts the song's voices at the stop time, passing over their fade lengths. StopVoice locks again,
// which the re-entrant lock permits.
void CPlayEngine::StopSongVoices(int song, LONGLONG stopTime) {
  std::lock_guard lock(m_playerLock);
  for (int i = 0; i < kVoices; ++i) {
    const TPlayVoice& voice = m_voices[static_cast<size_t>(i)];
    if (voice.active && voice.object && voice.object->song == song) StopVoice(i, stopTime, TRUE);
  }
}

void CPlayEngine::PauseSongVoices(int song, BOOL pause) {
  std::lock_guard lock(m_playerLock);
  for (TPlayVoice& voice : m_voices) {
    if (!voice.active || !voice.object || voice.object->song != song) continue;
    // A voice already pausing or paused is skipped; a second pause would otherwise overwrite
    // savedState with a pause state, and resuming could not bring back the real one.
    if (pause && voice.state != kPausing && voice.state != kPaused) {
      voice.savedState = voice.state;
      voice.state = kPausing;
    } else if (!pause && (voice.state == kPausing || voice.state == kPaused)) {
      voice.state = voice.savedState;
    }
  }
}

// Makes the object's voices audible again at a new velocity. The position is left alone, so a
// voice that ran on silently re-enters where it has got to rather than at its start.
void CPlayEngine::SetObjectVelocity(TPlaySlot* object, int velocity) {
  if (!object) return;
  std::lock_guard lock(m_playerLock);
  object->volume = ObjectVolume(*object, velocity);
  for (TPlayVoice& voice : m_voices) {
    if (!voice.active || voice.object != object) continue;
    // RenderChannel turns this into kPlaying with a short fade-in at the next block, which softens
    // the jump in level.
    voice.state = kRestarted;
    voice.volumeTarget = voice.volumeCurrent = object->volume;
    voice.fadeGain = 1.0;
  }
  object->heldByNote = true;
}

// Silences the object but keeps its voices active, unlike StopVoice: after the fade they become
// kSilent, go on advancing and can be brought back by SetObjectVelocity.
void CPlayEngine::FadeOutObject(TPlaySlot* object) {
  if (!object) return;
  std::lock_guard lock(m_playerLock);
  object->heldByNote = false;
  for (TPlayVoice& voice : m_voices) {
    if (!voice.active || voice.object != object) continue;
    voice.state = kFadingToSilence;
    voice.fadeActive = 1;
    // With a fade length of 0 a fresh voice's rate stays 0, which ApplyFades takes as a drop to
    // zero gain at once.
    if (object->fadeLength != 0) voice.fadeRate = -1.0 / (200.0 * object->fadeLength);
  }
}

// Takes no lock itself. The pointer leads into the guarded voice array, so the caller should hold
// the player lock for as long as it uses it.
TPlayVoice* CPlayEngine::FindVoiceOfObject(TPlaySlot* object) {
  for (TPlayVoice& voice : m_voices)
    if (voice.active && voice.object == object) return &voice;
  return nullptr;
}

bool CPlayEngine::IsQuiet() {
  std::lock_guard lock(m_playerLock);
  // Live input and a recording need every block, silent or not.
  if (m_inputActive || m_recorder) return false;
  // Silent and paused voices count as well, since they are still active.
  if (std::any_of(m_voices.begin(), m_voices.end(), [](const TPlayVoice& v) { return v.active != 0; })) return false;
  return std::none_of(m_songs.begin(), m_songs.end(), [](const TPlaySong& song) {
    // Play states 0 and 3 count as not running, the same test as in AdvanceSongPositions.
    return song.sequencer && song.sequencer->GetPlayState() != 0 && song.sequencer->GetPlayState() != 3;
  });
}

// Counts kPlaying alone; voices that are silent, fading, stopping or paused are left out.
int CPlayEngine::GetPlayingVoiceCount() {
  std::lock_guard lock(m_playerLock);
  return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(),
                                        [](const TPlayVoice& v) { return v.active && v.state == kPlaying; }));
}

// Collects the sequencer's jump and only marks the song's voices. RenderVoice carries it out,
// because each voice has to convert the amount by its own ratio.
void CPlayEngine::ApplySongJumps(int index) {
  CMidiSong* sequencer = GetSong(index).sequencer;
  if (!sequencer) return;
  const LONGLONG amount = sequencer->TakeJump();
  if (amount == 0) return;
  for (TPlayVoice& voice : m_voices) {
    if (!voice.active || !voice.object || voice.object->song != index) continue;
    voice.jumpRequest = 1;
    voice.jumpAmount = amount;
  }
}

void CPlayEngine::AdvanceSongPositions(int index, int frames) {
  TPlaySong& song = GetSong(index);
  CMidiSong* sequencer = song.sequencer;
  if (sequencer) {
    const int state = sequencer->GetPlayState();
    if (state != 0 && state != 3) {
      // Converts output frames to frames at the base tempo and carries the fraction over, so
      // rounding does not build up into drift. At tempo 150 over 120, a block of 441 frames is
      // 551.25: 551 are added and 0.25 is kept, and four such blocks add exactly 2,205.
      const double exact = frames * (song.tempo / song.baseTempo) + song.accumulator;
      const double whole = std::floor(exact);
      song.accumulator = exact - whole;
      if (sequencer->Lock(INFINITE)) {
        sequencer->AddRendered(static_cast<LONGLONG>(whole));
        sequencer->Unlock();
      }
    }
  }
}

void CPlayEngine::UpdateTempoRatios(int index) {
  std::lock_guard lock(m_playerLock);
  const TPlaySong& song = GetSong(index);
  for (TPlayVoice& voice : m_voices) {
    const TPlaySlot* object = voice.object;
    // Tempos of 0 or less are passed over, as either one may be the divisor below.
    if (!voice.active || !object || object->song != index || object->type != TPlaySlot::kAudio ||
        !object->startedBySong || object->tempo <= 0 || song.tempo <= 0)
      continue;
    if (object->keepPitch)
      voice.stretchRatio = object->tempo / song.tempo;
    else
      voice.resampleRatio = song.tempo / object->tempo;
  }
}

void CPlayEngine::UpdatePitch(int index) {
  std::lock_guard lock(m_playerLock);
  const TPlaySong& song = GetSong(index);
  for (TPlayVoice& voice : m_voices) {
    const TPlaySlot* object = voice.object;
    if (!voice.active || !object || object->song != index || object->type != TPlaySlot::kAudio ||
        !object->startedBySong)
      continue;
    // A shift of 0 gives exactly 1.0, with which FillVoice stops resampling.
    voice.resampleRatio = std::pow(kSemitone, song.pitchShift);
  }
}

// Renders the channel's voices one after another; each adds to the channel buffer, which is why it
// is cleared first. States that end a voice are resolved here, after its last frames are mixed.
void CPlayEngine::RenderChannel(TPlayChannel& channel, int frames) {
  // Channel 31 holds the live input, which its source writes before this.
  if (channel.index != 31) channel.buffer->ClearFrames(0, frames);
  for (TPlayVoice& voice : m_voices) {
    if (!voice.active || voice.channel != channel.index) continue;
    if (voice.state == kRestarted) {
      voice.state = kPlaying;
      voice.fadeIn = true;
    }
    int count = frames;
    if (voice.state == kStopping) {
      // A stop further away than one block plays on into the next ones.
      count = std::clamp(voice.stopDelay, 0, frames);
    }
    if (count > 0) RenderVoice(voice, channel, count);
    if (voice.state == kStopping) {
      // With a stop 700 frames away and blocks of 512, the first block plays whole and leaves 188;
      // the second plays 188 frames and frees the voice.
      voice.stopDelay -= count;
      if (voice.stopDelay <= 0) ReleaseVoice(voice);
    } else if (voice.state == kEnded) {
      ReleaseVoice(voice);
    }
  }
}

// A streamed object plays from the front half of its voice; when that is
// used up the back is flipped in once it is read (offline renders wait for
// it), and until then the time runs on in silence and is carried into the
// flip. Streams are played as they are: no resampling or stretching.
int CPlayEngine::FillStreamedVoice(TPlayVoice& voice, int16_t* out, int frames) {
  CAudioVoiceInfo* stream = voice.object->stream->GetVoice();
  const LONGLONG end = voice.end;
  // Returning 0 leaves the block silent, because RenderVoice cleared the buffer beforehand.
  if (!stream || !stream->GetFront() || end <= 0) return 0;
  int written = 0;
  while (written < frames) {
    if (voice.position >= end) {
      voice.position = std::min(voice.loopStart, end - 1);
      // Only a voice in kPlaying ends here. A silent or fading one wraps round even when its
      // object does not loop, so it keeps running.
      if (!voice.object->looping && voice.state == kPlaying) {
        voice.state = kReachedEnd;
        break;
      }
      stream->Seek(voice.position);
    }
    // Fetched anew on each pass, since a flip changes which half is in front.
    CFlipBuffer* front = stream->GetFront();
    const int want = static_cast<int>(std::min<LONGLONG>(frames - written, end - voice.position));
    if (front->position >= front->usable) {
      // Offline the render waits for the disk, bounded so that a stuck
      // drive cannot hang an export.
      if (m_offline.load() ? stream->WaitBackReady(kOfflineStreamWaitMs) : stream->IsBackReady()) {
        stream->Flip();
        continue;
      }
      // Asks for the part that follows the front, unless a flip is already pending, so the request
      // is not repeated block after block.
      if (!(stream->GetFlags() & CAudioVoiceInfo::kFlipPending))
        stream->Seek(front->filePosition + front->usable);
      std::memset(out + 2 * written, 0, static_cast<size_t>(want) * kFrameBytes);
      stream->Step(want);
      voice.position += want;
      written += want;
      continue;
    }
    // Bounded by the block, the object's end and what the front still holds. With 512 frames
    // wanted and 100 left in front, 100 are copied now and the next pass looks to the back for the
    // other 412.
    const int run = std::min<int>(want, static_cast<int>(front->usable - front->position));
    std::memcpy(out + 2 * written, front->GetAudio().GetFramePtr(static_cast<int>(front->position)),
                static_cast<size_t>(run) * kFrameBytes);
    stream->Step(run);
    voice.position += run;
    written += run;
  }
  return written;
}

// Picks the way to read the source: streamed, stretched, resampled or copied. Returns the frames
// written, which is less than asked when a one-shot object ends; the rest of the buffer stays
// silent.
int CPlayEngine::FillVoice(TPlayVoice& voice, int16_t* out, int frames) {
  if (!voice.object->samples && voice.object->stream) return FillStreamedVoice(voice, out, frames);
  const CAudioBuffer& source = *voice.object->samples;
  const auto* samples = static_cast<const int16_t*>(source.GetFramePtr(0));
  const LONGLONG end = voice.end;
  if (!samples || end <= 0) return 0;
  // Ratios within 0.00001 of 1 count as 1, so rounding in the tempo division does not cost an
  // interpolation per frame.
  const bool resample = voice.resampleRatio < 0.99999 || voice.resampleRatio > 1.00001;
  // Resampling takes precedence when both ratios differ from 1. The length limit exists because
  // StretchVoice passes the size as an int counting two samples per frame; longer sources are
  // copied unstretched.
  if (!resample && (voice.stretchRatio < 0.99999 || voice.stretchRatio > 1.00001) && voice.stretchRatio > 0 &&
      end <= INT32_MAX / 2)
    return StretchVoice(voice, out, frames);
  int written = 0;
  while (written < frames) {
    if (voice.position >= end) {
      voice.position = std::min(voice.loopStart, end - 1);
      voice.fraction = 0.0;
      if (!voice.object->looping && voice.state == kPlaying) {
        voice.state = kReachedEnd;
        break;
      }
    }
    if (!resample) {
      const int run = static_cast<int>(std::min<LONGLONG>(frames - written, end - voice.position));
      std::memcpy(out + 2 * written, samples + 2 * voice.position, static_cast<size_t>(run) * kFrameBytes);
      written += run;
      voice.position += run;
      continue;
    }
    // Linear interpolation between the frame at the position and the next.
    const LONGLONG next = voice.position + 1 < end ? voice.position + 1 : voice.loopStart;
    // The fraction stays in 0 … 1, so the result lies between the two neighbours and fits 16 bits:
    // 100 and 200 at 0.25 give 125.
    const double f = voice.fraction;
    for (int c = 0; c < 2; ++c) {
      const double a = samples[2 * voice.position + c];
      const double b = samples[2 * next + c];
      out[2 * written + c] = static_cast<int16_t>(a + (b - a) * f);
    }
    ++written;
    // At a ratio of 1.25 the reads fall at 0, 1.25, 2.5, 3.75 and 5. Whole frames move into the
    // position, and a step past the end is caught at the top of the loop.
    voice.fraction += voice.resampleRatio;
    const double whole = std::floor(voice.fraction);
    voice.fraction -= whole;
    voice.position += static_cast<LONGLONG>(whole);
  }
  return written;
}

// Stretches through a splicer whose state lives in the voice from block to block. FillVoice has
// already made sure that the ratio is above 0, which the divisions here rely on.
int CPlayEngine::StretchVoice(TPlayVoice& voice, int16_t* out, int frames) {
  // The splicer only reads the ring it is given: the object's samples.
  auto* ring = static_cast<int16_t*>(voice.object->samples->GetFramePtr(0));
  const LONGLONG end = voice.end;
  // Set up on first use and again after a jump, for which RenderVoice clears the flag; without
  // that the splicer would read on from the old place.
  if (!voice.stretching) {
    StretchInit(&voice.stretch, static_cast<int>(end * 2), ring + 2 * voice.position, ring, voice.stretchRatio);
    voice.stretchedInput = static_cast<double>(voice.position);
    voice.stretching = true;
  }
  // Handed over for each block, so a change by UpdateTempoRatios takes effect without a restart.
  voice.stretch.requestedFactor = voice.stretchRatio;
  const bool endsHere = !voice.object->looping && voice.state == kPlaying;
  int run = frames;
  if (endsHere) {
    // The splicer treats the samples as a ring and does not stop by itself, so the output still
    // due is worked out here. With 200 source frames left at a ratio of 1.5, 300 frames remain.
    const double left = (static_cast<double>(end) - voice.stretchedInput) * voice.stretchRatio;
    if (left <= 0) {
      voice.state = kReachedEnd;
      return 0;
    }
    run = static_cast<int>(std::min<double>(run, std::ceil(left)));
  }
  StretchProcess(&voice.stretch, out, run * 2, kStretchCopy);
  // Nominal progress through the source: 512 output frames at a ratio of 0.8 use up 640.
  voice.stretchedInput += run / voice.stretchRatio;
  if (voice.stretchedInput >= static_cast<double>(end)) {
    if (endsHere) voice.state = kReachedEnd;
    voice.stretchedInput -= static_cast<double>(end);
  }
  // Brings the position back in frames from the splicer's pointer, so a later jump, or a change to
  // copying or resampling, starts from where it reads.
  voice.position = (voice.stretch.readPosition - ring) / 2;
  return run;
}

// Applies the gains in place to the filled frames only; `first` skips the start delay. The fade's
// gain is kept in the voice, so a fade can span many blocks.
void CPlayEngine::ApplyFades(TPlayVoice& voice, int16_t* samples, int first, int frames) {
  if (voice.fadeIn) {
    const int length = std::min(kFadeInFrames, frames);
    for (int i = 0; i < length; ++i) {
      const double gain = static_cast<double>(i) / length;
      for (int c = 0; c < 2; ++c) samples[2 * (first + i) + c] = static_cast<int16_t>(samples[2 * (first + i) + c] * gain);
    }
    voice.fadeIn = false;
  }
  if (voice.state == kFadingToSilence && !voice.fadeActive) {
    const int length = std::min(kFadeInFrames, frames);
    for (int i = 0; i < frames; ++i) {
      const double gain = i < length ? 1.0 - static_cast<double>(i) / length : 0.0;
      for (int c = 0; c < 2; ++c) samples[2 * (first + i) + c] = static_cast<int16_t>(samples[2 * (first + i) + c] * gain);
    }
  }
  if (!voice.fadeActive) return;
  // Without a fade length the fade has nothing to run over.
  if (voice.fadeRate == 0.0) voice.fadeGain = 0.0;
  // The fade starts once the stop delay has played.
  const int from = std::min(frames, voice.state == kStopping ? 0 : std::max(voice.stopDelay, 0));
  // With a delay of 700 and blocks of 512, the first block keeps its level and the second starts
  // to fade at frame 188.
  voice.stopDelay = std::max(voice.stopDelay - frames, 0);
  const double step = 2.0 * std::fabs(voice.fadeRate);
  for (int i = from; i < frames; ++i) {
    for (int c = 0; c < 2; ++c)
      samples[2 * (first + i) + c] = static_cast<int16_t>(samples[2 * (first + i) + c] * std::max(voice.fadeGain, 0.0));
    if (voice.fadeGain > 0.0) voice.fadeGain -= step;
  }
  // A fade to silence leaves the voice alive for RenderVoice to mark silent. Other fades report
  // the end, which leads through kEnded to the release in RenderChannel.
  if (voice.fadeGain <= 0.0) {
    voice.fadeGain = 0.0;
    if (voice.state == kFadingToSilence)
      voice.fadeActive = 0;
    else
      voice.state = kReachedEnd;
  }
}

// Adds the voice to the channel as floats, with volume and pan applied; 32767 is full volume.
void CPlayEngine::MixVoiceIntoChannel(TPlayVoice& voice, const int16_t* samples, float* channel, int frames) {
  // An object's pan runs from 0 to 800 with 400 the centre, and only the far side is lowered. A
  // pan of 600 gives 16384, so left plays at half and right in full.
  const int pan = std::clamp((voice.object->pan - 400) * 32768 / 400, -32768, 32768);
  const float left = pan > 0 ? static_cast<float>(32768 - pan) / 32768.0f : 1.0f;
  const float right = pan < 0 ? static_cast<float>(pan + 32768) / 32768.0f : 1.0f;
  // A volume change is spread over the first frames to avoid a click; counting from i + 1 lets the
  // ramp's last frame hit the target exactly.
  const int ramp = std::min(kVolumeRampFrames, frames);
  const float start = static_cast<float>(voice.volumeCurrent);
  const float target = static_cast<float>(voice.volumeTarget);
  for (int i = 0; i < frames; ++i) {
    const float volume = (i < ramp ? start + (target - start) * static_cast<float>(i + 1) / static_cast<float>(ramp)
                                   : target) /
                         32767.0f;
    channel[2 * i] += audio::ShortToFloat(samples[2 * i]) * volume * left;
    channel[2 * i + 1] += audio::ShortToFloat(samples[2 * i + 1]) * volume * right;
  }
  voice.volumeCurrent = voice.volumeTarget;
}

void CPlayEngine::RenderVoice(TPlayVoice& voice, TPlayChannel& channel, int frames) {
  CAudioBuffer& buffer = *voice.buffer;
  // Frames before a delayed start or after an early end are not written later, so they have to be
  // silent already.
  buffer.ClearFrames(0, frames);
  auto* out = static_cast<int16_t*>(buffer.GetFramePtr(0));
  const int delay = std::min(std::max(voice.startDelay, 0), frames);
  // A delay longer than the block carries on into the next one.
  voice.startDelay = std::max(voice.startDelay - delay, 0);
  if (voice.jumpRequest) {
    // The jump is counted in output frames and has to become source frames: 1,000 turn into 1,250
    // at a resampling ratio of 1.25, and likewise at a stretch of 0.8.
    LONGLONG amount = voice.jumpAmount;
    if (voice.resampleRatio != 1.0)
      amount = std::llround(amount * voice.resampleRatio);
    else if (voice.stretchRatio != 1.0)
      amount = std::llround(amount / voice.stretchRatio);
    if (voice.end > 0 && voice.object->type != TPlaySlot::kKeyMapped) {
      // The second modulo keeps backward jumps in range: from 100 by -300 in a source of 1,000
      // frames gives 800.
      voice.position = ((voice.position + amount) % voice.end + voice.end) % voice.end;
      voice.stretching = false;
      if (!voice.object->samples && voice.object->stream) voice.object->stream->GetVoice()->Seek(voice.position);
    }
    voice.jumpRequest = 0;
  }
  // Filled even when nothing will be mixed, so a silent voice's position moves on with the song.
  const int filled = FillVoice(voice, out + 2 * delay, frames - delay);
  if (voice.state != kSilent && voice.state != kPaused) {
    ApplyFades(voice, out, delay, filled);
    MixVoiceIntoChannel(voice, out, static_cast<float*>(channel.buffer->GetFramePtr(0)), frames);
  }
  // States change only after mixing, so the final frames of an ending or pausing voice are still
  // heard.
  if (voice.state == kReachedEnd)
    voice.state = kEnded;
  else if (voice.state == kFadingToSilence && !voice.fadeActive)
    voice.state = kSilent;
  else if (voice.state == kPausing && !voice.fadeActive)
    voice.state = kPaused;
}
