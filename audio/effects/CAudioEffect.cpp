/*
 * Holds the base behaviour of an effect: its lifetime, switches, formats, play sessions, pending
 * updates and latency. A session has two levels: GlobalPlayStart opens the long-lived resources
 * and the FIFO, the formats are then set, and LocalPlayStart checks them and opens the per-stream
 * resources; stopping runs in the reverse order. Playing flags and resource flags are kept apart,
 * so an effect that is switched off can count as playing while its local resources are closed.
 * Virtual hooks do the type-specific work, and the non-virtual Open and Close wrappers call them
 * only when the matching resource flag requires it.
 */
#include "audio/effects/CAudioEffect.h"

#include <cstdio>
#include <cstring>

#include "audio/effects/AudioEffectEditRecord.h"
#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/AudioEffectPreset.h"
#include "audio/effects/CAudioParameter.h"
#include "audio/effects/SampleFifo.h"

// The function-local static is built on first use, so effects created during static initialisation
// can lock too. It must stay recursive: SetOn, for one, holds it while calling SetModeBit, which
// locks again.
std::recursive_mutex& AudioEffectLock() {
  static std::recursive_mutex lock;
  return lock;
}

// An unknown format gives 0, so check the result before dividing by it.
int BytesPerFrame(int format) {
  switch (format) {
    case kFormatMono16:
      return 2;
    case kFormatMonoFloat:
    case kFormatStereo16:
      return 4;
    case kFormatStereoFloat:
      return 8;
    default:
      return 0;
  }
}

namespace {

// Matches one whole mode value, so a combination of modes that equals none of the four is refused.
bool IsPlayMode(uint32_t mode) {
  return mode == kPlayPull || mode == kPlayInPlace || mode == kPlayFifo || mode == kPlayFifoLatency;
}

}  // namespace

// Both remember capabilities are added whatever the caller passes. Until an input format is set,
// processing is assumed to be stereo.
CAudioEffect::CAudioEffect(uint16_t modeBits, uint32_t capabilities)
    : m_modeBits(modeBits),
      m_capabilities(capabilities | kRemembersBypass | kRemembersOn),
      m_processingFormat((capabilities & kMakesFloat) ? kFormatStereoFloat : kFormatStereo16) {
  // Copying, starting and the final Release all demand EFFECT_OPENED.
  SetLifeState(EFFECT_OPENED);
  SetStateFlags(EFFECT_DEFAULT);
}

CAudioEffect::~CAudioEffect() {
  ClearFillSource();
  m_fifo.reset();
  FreeFillContext();
  // Virtual calls made in a destructor reach this class's versions, so an override of ClearPresets
  // in a derived type does not run here.
  if (m_presets) ClearPresets();
  m_presets.reset();
  if (m_editRecord) CloseEdit(nullptr);
}

// Without kDuplicateCopy the answer is this same object with one more reference; with it, a
// separate effect built by the factory, or null on failure. Either result is given back through
// Release.
CAudioEffect* CAudioEffect::Duplicate(int flags) {
  AudioEffectLockGuard lock(AudioEffectLock());
  // An open edit either ends here, after which the caller may share this object, or stays open and
  // forces a copy, so that the caller does not share an object under edit.
  if ((flags & kDuplicateForEdit) && m_editRecord) {
    if (m_editRecord->closeOnDuplicate) {
      CloseEdit(nullptr);
    } else {
      flags |= kDuplicateCopy;
    }
  }
  if (!(flags & kDuplicateCopy)) {
    ++m_references;
    return this;
  }
  // Making a copy closes the source's local resources, which also empties its FIFO.
  if (TestStateFlags(kLocalResources)) CloseLocal();
  if (GetLifeState() != EFFECT_OPENED) return nullptr;
  CAudioEffect* copy = CreateAudioEffect(GetEffectId(), nullptr);
  if (!copy) return nullptr;
  // kDuplicating is taken off both effects during the transfer, so it is not copied across, and
  // each gets its own earlier bit back at the end.
  const uint16_t mine = m_modeBits & kDuplicating;
  const uint16_t theirs = copy->m_modeBits & kDuplicating;
  m_modeBits &= ~kDuplicating;
  copy->m_modeBits &= ~kDuplicating;
  // The loop ends at the first index for which GetParameterRange answers 0. Values go over
  // unclamped and without notification.
  for (int i = 0; GetParameterRange(i, nullptr, nullptr, nullptr); ++i) {
    copy->SetParameterValue(i, GetParameterValue(i), false, false);
  }
  // Capabilities must go first: SetModeBits consults them to decide whether the off and bypass
  // bits may be kept.
  copy->m_capabilities = m_capabilities;
  copy->SetModeBits(m_modeBits, true);
  if (TestStateFlags(EFFECT_DEFAULT)) copy->SetStateFlags(EFFECT_DEFAULT);
  if (!IsModified(false, false)) copy->ClearStateFlags(kModified);
  if (!WasReset(false)) copy->ClearStateFlags(EFFECT_WAS_RESETED);
  copy->m_sampleRate = m_sampleRate;
  m_modeBits |= mine;
  copy->m_modeBits |= theirs;
  return copy;
}

// Returns the references left, or 0 once the effect is deleted. On the last reference a running
// session is stopped, local before global; if the life state is then not EFFECT_OPENED, the effect
// survives with its count still at 1.
int CAudioEffect::Release() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (m_references > 1) return --m_references;
  if (TestStateFlags(EFFECT_LOCAL_PLAYING)) LocalPlayStop();
  if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) GlobalPlayStop();
  if (GetLifeState() != EFFECT_OPENED) return kEffectNotAllowed;
  SetLifeState(EFFECT_CLOSED);
  // The guard refers to the process-wide mutex and not to a member, so it can still unlock after
  // the object is gone.
  delete this;
  return 0;
}

CAudioEffect* CAudioEffect::AddRefIf(bool flag) { return flag ? Duplicate(0) : this; }

// Takes one level of the recursive lock that UnlockEffects must give back; AudioEffectsWalk pairs
// the two.
void CAudioEffect::LockEffects() { Lock(23, true); }

void CAudioEffect::UnlockEffects() { Unlock(24); }

// Flag 8 leaves hidden effects out of the search.
CAudioEffect* CAudioEffect::FindEffect(int selector, int flags) {
  if (!MatchesSelector(GetEffectId(), selector)) return nullptr;
  if ((flags & 8) && TestCapabilities(kHidden)) return nullptr;
  return this;
}

// A single effect can match only once, so there is no next one.
CAudioEffect* CAudioEffect::FindNextEffect(int, int) { return nullptr; }

const char* CAudioEffect::GetTypeName() { return AudioEffectTypeName(GetEffectId()); }

const char* CAudioEffect::GetDisplayName() { return GetPresetDisplayName(0, GetTypeName()); }

bool CAudioEffect::GetPresetKey(char* buffer, int size, int group) {
  if (!buffer || size <= 0) return false;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", GetTypeName());
  if (group >= 0) {
    const size_t used = std::strlen(buffer);
    // The first write leaves at most size - 1 characters, so at least one byte remains for the
    // terminator. Group 3 appends "_G03"; a long name cuts the suffix short.
    std::snprintf(buffer + used, static_cast<size_t>(size) - used, "_G%02d", group);
  }
  return buffer[0] != '\0';
}

int CAudioEffect::GetEffectId() { return m_effectId; }

int CAudioEffect::GetKind() { return kSingleEffect; }

int CAudioEffect::SetFormatValue(int type, int value) {
  AudioEffectLockGuard lock(AudioEffectLock());
  const bool valid = value >= kFormatMono16 && value <= kFormatStereoFloat;
  // A bad format is stored as kFormatNone, which makes LocalPlayStart refuse to run. For type 1
  // the value is a rate, and this check plays no part.
  const auto code = static_cast<uint8_t>(valid ? value : kFormatNone);
  switch (type) {
    case 1:
      m_sampleRate = value;
      return 0;
    case 4:
      m_inputFormat = code;
      if (!valid) return kEffectBadFormat;
      // Format codes are combined as bits: 1 adds float and 2 adds stereo. The processing format
      // is the input widened by what the effect makes, so a later type 11 call is needed to
      // override it.
      m_processingFormat = static_cast<uint8_t>(value | (TestCapabilities(kMakesFloat) ? 1 : 0) |
                                                (TestCapabilities(kMakesStereo) ? 2 : 0));
      return 0;
    case 5:
      m_outputFormat = code;
      return valid ? 0 : kEffectBadFormat;
    case 11:
      m_processingFormat = code;
      return valid ? 0 : kEffectBadFormat;
    case 12:
      EnsureFifo(value, 0);
      return 0;
    default:
      return kEffectNotAllowed;
  }
}

int CAudioEffect::GetFormatValue(int type, int* out) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!out) return kEffectBadArgument;
  // Types 2 and 3 are derived from the processing format: stereo float reads as 2 and 2, mono
  // 16-bit as 1 and 1.
  switch (type) {
    case 1:
      *out = m_sampleRate;
      return 0;
    case 2:
      *out = IsStereoFormat(m_processingFormat) ? 2 : 1;
      return 0;
    case 3:
      *out = IsFloatFormat(m_processingFormat) ? 2 : 1;
      return 0;
    case 4:
      *out = m_inputFormat;
      return 0;
    case 5:
      *out = m_outputFormat;
      return 0;
    case 11:
      *out = m_processingFormat;
      return 0;
    case 12:
      *out = 1;
      return 0;
    default:
      return kEffectNotAllowed;
  }
}

// Predicts the output without changing the effect. Formats only widen: mono 16-bit through an
// effect that makes only stereo gives stereo 16-bit, and stereo float stays as it is.
int CAudioEffect::GetOutputFormatFor(int input) const {
  const int floatBit = TestCapabilities(kMakesFloat) ? 1 : 0;
  const int stereoBit = TestCapabilities(kMakesStereo) ? 2 : 0;
  switch (input) {
    case kFormatMono16:
      return kFormatMono16 | floatBit | stereoBit;
    case kFormatMonoFloat:
      return kFormatMonoFloat | stereoBit;
    case kFormatStereo16:
      return kFormatStereo16 | floatBit;
    case kFormatStereoFloat:
      return kFormatStereoFloat;
    default:
      return kFormatNone;
  }
}

// Replaces the whole set of bits and returns what was stored, which can lack the off or bypass bit
// if the capabilities forbid it. Only a change of kSwitchedOff opens or closes resources.
uint16_t CAudioEffect::SetModeBits(uint16_t bits, bool notify) {
  if (TestCapabilities(kNoBypass)) bits &= static_cast<uint16_t>(~kBypassed);
  if (TestCapabilities(kNoOff)) bits &= static_cast<uint16_t>(~kSwitchedOff);
  uint16_t old;
  {
    AudioEffectLockGuard lock(AudioEffectLock());
    old = m_modeBits;
    m_modeBits = bits;
    // XOR finds a changed switch: going from 0x03 to 0x01 gives 0x02, so the effect is being
    // switched on. As 0x01 still means bypassed, its local resources then stay closed.
    if ((old ^ bits) & kSwitchedOff) {
      // Held so that nothing the switch calls can delete the effect under it.
      ++m_references;
      if (bits & kSwitchedOff) {
        if (TestStateFlags(kLocalResources) && !IsActive()) CloseLocal();
      } else {
        if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) {
          // Global resources come first, since local ones are opened within a global session.
          if (!TestStateFlags(kGlobalResources)) OpenGlobal();
          ComputeLatency();
        }
        if (TestStateFlags(EFFECT_LOCAL_PLAYING) && !TestStateFlags(kLocalResources) && !IsBypassed(true) &&
            CanProcess(0)) {
          OpenLocal();
        }
      }
      --m_references;
    }
  }
  // Called after this method's own guard is released, though a caller such as SetOn may still hold
  // the recursive lock.
  if (notify && old != bits) OnParameterChanged(-1);
  return bits;
}

uint16_t CAudioEffect::SetModeBit(uint16_t bits, bool notify) {
  return SetModeBits(static_cast<uint16_t>(m_modeBits | bits), notify);
}

uint16_t CAudioEffect::ClearModeBit(uint16_t bits, bool notify) {
  return SetModeBits(static_cast<uint16_t>(m_modeBits & ~bits), notify);
}

bool CAudioEffect::TestModeBit(uint16_t bits) { return (m_modeBits & bits) != 0; }

// With remember, the state before this call is saved for RestoreOn, replacing an earlier saved
// one. The answer tells whether the request took effect: switching off an effect with kNoOff gives
// false.
bool CAudioEffect::SetOn(bool on, bool, bool remember) {
  OnSetOn(on);
  AudioEffectLockGuard lock(AudioEffectLock());
  if (remember && TestCapabilities(kRemembersOn)) {
    const bool wasOff = (m_modeBits & kSwitchedOff) != 0;
    SetModeBit(kOnRemembered, true);
    if (wasOff) {
      SetModeBit(kRememberedOff, true);
    } else {
      ClearModeBit(kRememberedOff, true);
    }
  }
  if (on) {
    ClearModeBit(kSwitchedOff, true);
  } else {
    SetModeBit(kSwitchedOff, true);
  }
  SetModifiedFlag();
  return ((m_modeBits & kSwitchedOff) == 0) == on;
}

int CAudioEffect::OnSetOn(bool) { return -1; }

bool CAudioEffect::RestoreOn() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (TestCapabilities(kRemembersOn) && (m_modeBits & kOnRemembered)) {
    // The marker is dropped and remember is false, so restoring does not save a new state.
    // Example: an effect that is on has bits 0, a remembered switch-off makes them 0x12, this
    // clears 0x10, and SetOn(true) brings them back to 0.
    ClearModeBit(kOnRemembered, true);
    SetOn((m_modeBits & kRememberedOff) == 0, true, false);
  }
  return IsOn(true);
}

bool CAudioEffect::IsOn(bool) {
  AudioEffectLockGuard lock(AudioEffectLock());
  return (m_modeBits & kSwitchedOff) == 0;
}

// Works like SetOn but without notifying, and it leaves resources alone because kSwitchedOff does
// not change. The answer is false when kNoBypass blocks the request.
bool CAudioEffect::SetBypass(bool bypass, bool, bool remember) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (remember && TestCapabilities(kRemembersBypass)) {
    const bool wasBypassed = (m_modeBits & kBypassed) != 0;
    SetModeBit(kBypassRemembered, false);
    if (wasBypassed) {
      SetModeBit(kRememberedBypass, false);
    } else {
      ClearModeBit(kRememberedBypass, false);
    }
  }
  if (bypass) {
    SetModeBit(kBypassed, false);
  } else {
    ClearModeBit(kBypassed, false);
  }
  SetModifiedFlag();
  return ((m_modeBits & kBypassed) != 0) == bypass;
}

bool CAudioEffect::RestoreBypass() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (TestCapabilities(kRemembersBypass) && (m_modeBits & kBypassRemembered)) {
    ClearModeBit(kBypassRemembered, false);
    SetBypass((m_modeBits & kRememberedBypass) != 0, true, false);
  }
  return IsBypassed(true);
}

bool CAudioEffect::IsBypassed(bool) {
  AudioEffectLockGuard lock(AudioEffectLock());
  return (m_modeBits & kBypassed) != 0;
}

// Reading and clearing happen under one lock, so a change made in between by another thread
// holding it is not lost.
bool CAudioEffect::IsModified(bool clear, bool) {
  AudioEffectLockGuard lock(AudioEffectLock());
  const bool modified = TestStateFlags(kModified);
  if (clear) ClearStateFlags(kModified);
  return modified;
}

bool CAudioEffect::WasReset(bool clear) {
  AudioEffectLockGuard lock(AudioEffectLock());
  const bool reset = TestStateFlags(EFFECT_WAS_RESETED);
  if (clear) ClearStateFlags(EFFECT_WAS_RESETED);
  return reset;
}

bool CAudioEffect::IsActive() {
  AudioEffectLockGuard lock(AudioEffectLock());
  return (m_modeBits & kSwitchedOff) == 0;
}

bool CAudioEffect::CanProcess(int) { return true; }

float CAudioEffect::GetLevel(int index) { return index == 0 || index == 1 ? m_levels[index] : -1.0f; }

// Starting an effect that already plays succeeds and ignores the new parameters. Null parameters
// mean the defaults, with no check of the mode.
int CAudioEffect::GlobalPlayStart(AudioPlayParams* params) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (GetLifeState() != EFFECT_OPENED) return kEffectWrongState;
  if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) return 0;
  if (params) {
    if (params->preferredBlockBytes < params->minimumBlockBytes) {
      // This writes to the caller's structure, so the caller sees the raised block size.
      params->preferredBlockBytes = params->minimumBlockBytes;
    }
    m_playParams = *params;
    if (params->sampleRate > 0 && params->sampleRate != m_sampleRate) {
      m_sampleRate = params->sampleRate;
      // EFFECT_GLOBAL_PLAYING is not yet set, so the update is applied at once instead of being
      // queued.
      RequestUpdate(1);
    }
    if (!IsPlayMode(params->flags & kPlayModeMask)) {
      m_playParams = AudioPlayParams();
      return kEffectBadMode;
    }
  } else {
    m_playParams = AudioPlayParams();
  }
  // Set before opening, so an update requested by OpenGlobalResources is queued and then applied
  // by OpenGlobal.
  SetStateFlags(EFFECT_GLOBAL_PLAYING);
  const int opened = OpenGlobal();
  if (opened != 0) {
    ClearStateFlags(EFFECT_GLOBAL_PLAYING);
    return opened;
  }
  return 0;
}

int CAudioEffect::GlobalPlayStop() {
  AudioEffectLockGuard lock(AudioEffectLock());
  m_playParams.flags &= ~0x200u;
  // Local playing depends on the global session and must end first.
  if (TestStateFlags(EFFECT_LOCAL_PLAYING)) LocalPlayStop();
  int answer = 0;
  if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) {
    answer = CloseGlobal();
    ClearStateFlags(EFFECT_GLOBAL_PLAYING);
  }
  m_fifo.reset();
  // Negative latency means unknown; the getters report it as 0.
  m_latencyFrames = -4;
  m_latencyBytes = -4;
  return answer;
}

int CAudioEffect::LocalPlayStart(int flags) {
  AudioEffectLockGuard lock(AudioEffectLock());
  // The destructor runs on every return, including refusals and the already-playing case. Declared
  // after the guard, it is destroyed before it, so the counters are reset under the lock.
  struct ResetCounters {
    CAudioEffect& effect;
    ~ResetCounters() {
      effect.m_blockBytes = 0;
      effect.m_inputPosition = 0;
      effect.m_outputPosition = 0;
      effect.ClearStateFlags(kTransientFlags);
    }
  } reset{*this};
  if (!TestStateFlags(EFFECT_GLOBAL_PLAYING)) return kEffectNotReady;
  if (TestStateFlags(EFFECT_LOCAL_PLAYING)) return 0;
  const int in = m_inputFormat;
  const int out = m_outputFormat;
  // In-place playing needs equal formats because input and output share one buffer, and float
  // input is not narrowed to 16-bit output.
  if (((m_playParams.flags & kPlayInPlace) && in != out) || (in && out && IsFloatFormat(in) && !IsFloatFormat(out))) {
    return kEffectNotAllowed;
  }
  if (in == kFormatNone || out == kFormatNone) return kEffectBadFormat;
  // Without an asynchronous fill function the input must already have the width the effect makes:
  // mono input to a kMakesStereo effect is refused with kEffectFailed.
  const bool cannotWiden = !TestStateFlags(EFFECT_HAS_ASYNCH_FILL_FUNC) &&
                           ((TestCapabilities(kMakesFloat) && !IsFloatFormat(in)) ||
                            (TestCapabilities(kMakesStereo) && !IsStereoFormat(in)));
  if (!(flags & 1)) ComputeLatency();
  if (cannotWiden) return kEffectFailed;
  SetStateFlags(EFFECT_LOCAL_PLAYING);
  // An effect that is off still counts as locally playing but opens nothing; SetModeBits opens the
  // local resources when it is switched on.
  if (IsOn(false) && !IsBypassed(true) && CanProcess(0) && OpenLocal() != 0) {
    ClearStateFlags(EFFECT_LOCAL_PLAYING);
  }
  return 0;
}

int CAudioEffect::LocalPlayStop() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (TestStateFlags(EFFECT_LOCAL_PLAYING)) {
    CloseLocal();
    ClearFillSource();
    if (m_fifo) m_fifo->Clear();
    // The formats are forgotten, so both must be set again before the next LocalPlayStart. The
    // global session goes on.
    m_inputFormat = kFormatNone;
    m_outputFormat = kFormatNone;
    ClearStateFlags(EFFECT_LOCAL_PLAYING);
  }
  return 0;
}

// Hooks for derived types. A negative answer from an open hook means failure and leaves the
// resource flag unset.
int CAudioEffect::OpenGlobalResources() { return 0; }
int CAudioEffect::CloseGlobalResources() { return 0; }
int CAudioEffect::OpenLocalResources() { return 0; }
int CAudioEffect::CloseLocalResources() { return 0; }
int CAudioEffect::GetBaseLatency() { return 0; }
void CAudioEffect::CloseMemberResources(bool) {}
int CAudioEffect::MembersLatency() { return 0; }

int CAudioEffect::OnParameterChanged(int) { return 1; }
int CAudioEffect::ApplyUpdate(uint32_t, int) { return 0; }
int CAudioEffect::GetLoadClass() { return AudioEffectLoadClass(GetEffectId()); }

// Blocks until the lock is free whatever the wait argument says. The answer is whether the lock is
// held afterwards, hence false from Unlock.
bool CAudioEffect::Lock(int, bool) {
  AudioEffectLock().lock();
  return true;
}

bool CAudioEffect::Unlock(int) {
  AudioEffectLock().unlock();
  return false;
}


uint32_t CAudioEffect::SetCapabilities(uint32_t bits) {
  AudioEffectLockGuard lock(AudioEffectLock());
  // Only a real change of kHidden marks the effect modified; other capabilities change silently.
  if ((bits & kHidden) && !(m_capabilities & kHidden)) SetModifiedFlag();
  m_capabilities |= bits;
  return m_capabilities;
}

uint32_t CAudioEffect::ClearCapabilities(uint32_t bits) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (bits & m_capabilities & kHidden) SetModifiedFlag();
  m_capabilities &= ~bits;
  return m_capabilities;
}

// Requests add up in one mask. During a global session they wait for a call to ApplyPendingUpdate;
// otherwise they are applied right here.
void CAudioEffect::RequestUpdate(uint32_t mask) {
  if (!mask) return;
  AudioEffectLockGuard lock(AudioEffectLock());
  m_pendingUpdates |= mask;
  if (!TestStateFlags(EFFECT_GLOBAL_PLAYING)) ApplyPendingUpdate();
}

int CAudioEffect::ApplyPendingUpdate() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!m_pendingUpdates) return 0;
  const uint32_t mask = m_pendingUpdates;
  const int answer = ApplyUpdate(mask, 0);
  // On failure the mask is kept, so the next call tries the same updates again.
  if (answer < 0) return answer;
  m_pendingUpdates = 0;
  // Answer 5 or bit 0x10 asks for the FIFO to be emptied. The mask is already cleared, so a
  // missing FIFO is reported but not retried.
  if (answer == 5 || (mask & 0x10)) {
    if (!m_fifo) return kEffectFailed;
    m_fifo->Clear();
    return 0;
  }
  return answer;
}

int CAudioEffect::OpenGlobal() {
  if (TestStateFlags(kGlobalResources)) return 0;
  const int answer = OpenGlobalResources();
  if (answer < 0) return answer;
  SetStateFlags(kGlobalResources);
  ApplyPendingUpdate();
  // A FIFO made earlier by EnsureFifo is kept.
  if (!m_fifo) m_fifo = std::make_unique<SampleFifo>();
  return answer;
}

int CAudioEffect::CloseGlobal() {
  if (!TestStateFlags(kGlobalResources)) return 0;
  const int answer = CloseGlobalResources();
  CloseMemberResources(true);
  // The flag goes even if a hook reported an error, so a second close does nothing.
  ClearStateFlags(kGlobalResources);
  return answer;
}

int CAudioEffect::OpenLocal() {
  if (TestStateFlags(kLocalResources)) return 0;
  const int answer = OpenLocalResources();
  if (answer >= 0) SetStateFlags(kLocalResources);
  return answer;
}

int CAudioEffect::CloseLocal() {
  if (!TestStateFlags(kLocalResources)) return 0;
  const int answer = CloseLocalResources();
  // Drops leftover samples so they do not sound in the next stream.
  if (m_fifo) m_fifo->Clear();
  CloseMemberResources(false);
  ClearStateFlags(kLocalResources);
  return answer;
}

// An inactive effect adds no delay and gets 0. One that is bypassed still counts while its local
// resources are open.
int CAudioEffect::ComputeLatency() {
  int frames = 0;
  int bytes = 0;
  if (IsActive() && (TestStateFlags(kLocalResources) || (!IsBypassed(true) && CanProcess(0)))) {
    frames = GetBaseLatency();
    if (frames < 0) {
      frames = bytes = -4;
    } else {
      frames += MembersLatency();
      const int out = m_outputFormat;
      // Frames times channels times sample size: 100 frames give 800 bytes in stereo float and 200
      // in mono 16-bit. With no output format only the byte figure is unknown.
      bytes = out == kFormatNone ? -4 : frames * (IsStereoFormat(out) ? 2 : 1) * (IsFloatFormat(out) ? 4 : 2);
    }
  }
  m_latencyFrames = frames;
  m_latencyBytes = bytes;
  return frames;
}

int CAudioEffect::GetLatency(bool recompute) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (recompute) ComputeLatency();
  return m_latencyFrames < 0 ? 0 : m_latencyFrames;
}

int CAudioEffect::GetLatencyBytes() { return m_latencyBytes < 0 ? 0 : m_latencyBytes; }

int CAudioEffect::GetBufferedInputBytes() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (!m_fifo) return 0;
  const int n = m_fifo->Count();
  // The FIFO is counted in the processing format while callers think in input bytes: 800 bytes of
  // stereo float are 100 frames, or 200 bytes of mono 16-bit. ConvertByteCount takes the target
  // format before the source, unlike ConvertInPlace.
  return m_inputFormat != m_processingFormat ? ConvertByteCount(n, m_inputFormat, m_processingFormat) : n;
}

// The capacity only decides whether a FIFO is made; an existing one keeps its contents.
void CAudioEffect::EnsureFifo(int capacity, int) {
  if (capacity > 0 && !m_fifo) m_fifo = std::make_unique<SampleFifo>();
}

std::unique_ptr<SampleFifo> CAudioEffect::DetachFifo() { return std::move(m_fifo); }

// Replaces and destroys any FIFO held here. The positions travel with the samples; LocalPlayStart
// zeroes them, so attach after starting.
void CAudioEffect::AttachFifo(std::unique_ptr<SampleFifo> fifo, uint32_t inputPosition, int32_t outputPosition) {
  m_fifo = std::move(fifo);
  m_inputPosition = inputPosition;
  m_outputPosition = outputPosition;
}
