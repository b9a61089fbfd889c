/*
 * Implements an effect that is itself an ordered, possibly nested list of effects. In pull play
 * the request runs backwards: ProduceBlock asks the last member, PullForMember asks the member
 * before the one that needs input, and the first member reads the chain's own source.
 * LocalPlayStart settles the formats along that path, and edits during play start the new member
 * in the same way. The list has one cursor, so loops either keep it inside an AudioEffectsWalk or
 * go through the snapshot from Members(). Public methods nest under the effect lock, which
 * therefore has to be re-entrant.
 */
#include "audio/effects/CAudioEffChain.h"

#include <algorithm>
#include <vector>

#include "audio/effects/AudioEffectEditRecord.h"
#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/ChannelBufferList.h"

namespace {

constexpr int kNoCreate = 0x40;
constexpr int kShortToFloat = CAudioEffect::kShortFloatId;

// The kind stands in for a type check, so a class that answers kChainKind must derive from
// CAudioEffChain. Null gives null.
CAudioEffChain* AsChain(CAudioEffect* effect) {
  return effect && effect->GetKind() == CAudioEffect::kChainKind ? static_cast<CAudioEffChain*>(effect) : nullptr;
}

// Whether `chain` holds `effect`, directly or in a member chain.
bool Contains(CAudioEffect* chain, CAudioEffect* effect) {
  const int id = effect->GetEffectId();
  AudioEffectsWalk walk(*chain);
  bool found = false;
  // Searches by identifier but compares pointers, because several members can share one
  // identifier.
  for (CAudioEffect* e = chain->FindEffect(id, kNoCreate); e && !found; e = chain->FindNextEffect(id, kNoCreate)) {
    found = e == effect;
  }
  return found;
}

CAudioEffect* FindById(CAudioEffect* chain, int id) {
  AudioEffectsWalk walk(*chain);
  return chain->FindEffect(id, kNoCreate);
}

// Every plain effect of `chain`, depth first.
std::vector<CAudioEffect*> PlainEffects(CAudioEffect* chain) {
  // Collecting first lets CopyFrom remove and replace effects while it goes through the result.
  // The pointers carry no references.
  std::vector<CAudioEffect*> effects;
  AudioEffectsWalk walk(*chain);
  for (CAudioEffect* e = chain->FindEffect(0, kNoCreate); e; e = chain->FindNextEffect(0, kNoCreate)) {
    effects.push_back(e);
  }
  return effects;
}

}  // namespace

CAudioEffChain::CAudioEffChain(uint16_t modeBits, uint32_t capabilities) : CAudioEffect(modeBits, capabilities) {
  SetEffectId(kChainId);
}

CAudioEffChain::~CAudioEffChain() = default;

// A snapshot stays usable when the list changes or a member's call moves the cursor. It takes no
// references, so a pointer is good only as long as something else keeps that member alive.
std::vector<CAudioEffect*> CAudioEffChain::Members() {
  std::vector<CAudioEffect*> members;
  m_members.Lock();
  for (CAudioEffect* m = m_members.GetFirst(); m; m = m_members.GetNext()) members.push_back(m);
  m_members.Unlock();
  return members;
}

CAudioEffect* CAudioEffChain::MemberBefore(CAudioEffect* member) {
  CAudioEffect* before = nullptr;
  for (CAudioEffect* m : Members()) {
    if (m == member) return before;
    before = m;
  }
  // Null stands both for the first member and for an effect that is not in the list; PullForMember
  // reads the chain's input in either case.
  return nullptr;
}

bool CAudioEffChain::IsMember(CAudioEffect* effect) {
  const std::vector<CAudioEffect*> members = Members();
  return std::find(members.begin(), members.end(), effect) != members.end();
}

CAudioEffect* CAudioEffChain::Duplicate(int flags) {
  AudioEffectLockGuard lock(AudioEffectLock());
  // Members are copied for kDuplicateCopy, or for an edit when this chain is already an edit copy
  // whose record does not ask to close. Otherwise the base class's answer goes out unchanged.
  const bool deep =
      (flags & kDuplicateCopy) || ((flags & kDuplicateForEdit) && m_editRecord && !m_editRecord->closeOnDuplicate);
  CAudioEffect* copy = CAudioEffect::Duplicate(flags);
  // The base may answer this same object, which already has its members.
  CAudioEffChain* chain = copy != this ? AsChain(copy) : nullptr;
  if (!chain || !deep) return copy;
  for (CAudioEffect* member : Members()) {
    CAudioEffect* duplicate = member->Duplicate(flags);
    if (!duplicate) continue;
    if (duplicate->GetEffectId() == kChainId) {
      chain->AddEffect(duplicate);
      continue;
    }
    CAudioEffect* found = nullptr;
    {
      AudioEffectsWalk walk(*chain);
      found = chain->FindEffect(duplicate->GetEffectId(), 0x50);
    }
    // If the copy already holds this identifier, the duplicate takes that place and the old effect
    // is released; otherwise it goes to the end.
    if (found) {
      chain->ReplaceEffect(found, duplicate, true);
    } else {
      chain->AddEffect(duplicate);
    }
  }
  return copy;
}

int CAudioEffChain::Release() {
  AudioEffectLockGuard lock(AudioEffectLock());
  // The last reference is about to go and the destructor releases nothing itself, so the members
  // are released here while the chain is still whole.
  if (m_references == 1) RemoveAll();
  return CAudioEffect::Release();
}

void CAudioEffChain::LockEffects() {
  // The effect's own lock is taken before the list's, and UnlockEffects frees them in reverse;
  // keep this order to avoid a deadlock.
  Lock(116, true);
  m_members.Lock();
}

void CAudioEffChain::UnlockEffects() {
  m_members.Unlock();
  Unlock(117);
}

// Null is refused, so the search methods can pass on whatever Examine found without a check of
// their own.
bool CAudioEffChain::Accepts(CAudioEffect* candidate, int flags) {
  if (!candidate) return false;
  if ((flags & kSkipHidden) && candidate->TestCapabilities(kHidden)) return false;
  if ((flags & kOnlyActive) && !candidate->IsActive()) return false;
  return true;
}

namespace {

// Tests one member. kDirectMembers takes it as it is; a group search compares its identifier and
// does not look inside member chains; otherwise its own identifier is tried before the search goes
// into it.
CAudioEffect* Examine(CAudioEffect* member, int selector, int flags) {
  if (selector == CAudioEffChain::kDirectMembers) return member;
  if (flags & CAudioEffChain::kByGroup) return MatchesSelector(member->GetEffectId(), selector) ? member : nullptr;
  if (member->GetEffectId() == selector) return member;
  return member->FindEffect(selector, flags);
}

}  // namespace

CAudioEffect* CAudioEffChain::FindEffect(int selector, int flags) {
  AudioEffectLockGuard lock(AudioEffectLock());
  for (CAudioEffect* m = m_members.GetFirst(); m; m = m_members.GetNext()) {
    CAudioEffect* candidate = Examine(m, selector, flags);
    // Returning here leaves the cursor on the member that matched, and FindNextEffect goes on from
    // there. Whoever pairs the two calls keeps one AudioEffectsWalk around the whole loop.
    if (Accepts(candidate, flags)) return candidate;
  }
  return nullptr;
}

CAudioEffect* CAudioEffChain::FindNextEffect(int selector, int flags) {
  AudioEffectLockGuard lock(AudioEffectLock());
  CAudioEffect* current = m_members.GetCurrent();
  if (!current) return nullptr;
  // A member chain under the cursor may hold more matches, so its own search is finished before
  // the cursor moves on. With kDirectMembers or kChainId the chain itself was the match, and its
  // inside is skipped.
  if (current->GetKind() == kChainKind && selector != kDirectMembers && selector != kChainId) {
    CAudioEffect* inner = current->FindNextEffect(selector, flags);
    if (Accepts(inner, flags)) return inner;
  }
  for (CAudioEffect* m = m_members.GetNext(); m; m = m_members.GetNext()) {
    CAudioEffect* candidate = Examine(m, selector, flags);
    if (Accepts(candidate, flags)) return candidate;
  }
  return nullptr;
}

int CAudioEffChain::GetEffectId() { return kChainId; }

int CAudioEffChain::GetKind() { return kChainKind; }

uint16_t CAudioEffChain::SetModeBits(uint16_t bits, bool notify) {
  AudioEffectLockGuard lock(AudioEffectLock());
  return CAudioEffect::SetModeBits(bits, notify);
}

bool CAudioEffChain::SetOn(bool on, bool self, bool remember) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (self) {
    // Local play is stopped while the chain still counts as on; the base call then changes the
    // bit.
    if (!on && IsOn(false) && TestStateFlags(EFFECT_LOCAL_PLAYING)) LocalPlayStop();
    return CAudioEffect::SetOn(on, true, remember);
  }
  bool all = true;
  // The member's call stands left of &&, so one failure does not keep the rest from being
  // switched. SetBypass and IsModified keep the same order.
  for (CAudioEffect* m : Members()) all = m->SetOn(on, false, remember) && all;
  return all;
}

bool CAudioEffChain::RestoreOn() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (m_modeBits & kOnRemembered) CAudioEffect::RestoreOn();
  for (CAudioEffect* m : Members()) m->RestoreOn();
  return IsOn(true);
}

bool CAudioEffChain::IsOn(bool deep) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (m_modeBits & kSwitchedOff) return false;
  // An empty chain is on when asked for itself, but off when asked deeply, since no member is on.
  if (!deep) return true;
  for (CAudioEffect* m : Members()) {
    if (m->IsOn(true)) return true;
  }
  return false;
}

bool CAudioEffChain::SetBypass(bool bypass, bool self, bool remember) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (self) {
    CAudioEffect::SetBypass(bypass, true, remember);
    return true;
  }
  bool all = true;
  for (CAudioEffect* m : Members()) all = m->SetBypass(bypass, false, remember) && all;
  return all;
}

bool CAudioEffChain::RestoreBypass() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (m_modeBits & kBypassRemembered) CAudioEffect::RestoreBypass();
  for (CAudioEffect* m : Members()) {
    if (m->GetModeBits() & kBypassRemembered) m->RestoreBypass();
  }
  return IsBypassed(true);
}

bool CAudioEffChain::IsBypassed(bool deep) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if ((m_modeBits & kBypassed) && !TestCapabilities(kNoBypass)) return true;
  if (!deep) return false;
  const std::vector<CAudioEffect*> members = Members();
  // Without this test an empty chain would count as bypassed, because the loop below would find no
  // member to object.
  if (members.empty()) return false;
  for (CAudioEffect* m : members) {
    if (!m->IsBypassed(true)) return false;
  }
  return true;
}

bool CAudioEffChain::IsModified(bool clear, bool deep) {
  AudioEffectLockGuard lock(AudioEffectLock());
  bool modified = CAudioEffect::IsModified(clear, false);
  if (deep) {
    for (CAudioEffect* m : Members()) modified = m->IsModified(clear, deep) || modified;
  }
  return modified;
}

bool CAudioEffChain::IsActive() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (m_modeBits & kSwitchedOff) return false;
  for (CAudioEffect* m : Members()) {
    // A member that has gone inactive but still holds buffered input keeps the chain active, so
    // that this input can be drained.
    if (m->IsActive() || m->GetBufferedInputBytes() > 0) return true;
  }
  return false;
}

bool CAudioEffChain::CanProcess(int arg) {
  AudioEffectLockGuard lock(AudioEffectLock());
  for (CAudioEffect* m : Members()) {
    if (m->CanProcess(arg) || m->GetBufferedInputBytes() > 0) return true;
  }
  return false;
}

// Derives the members' parameters from `in`, or from the chain's current ones when it is null.
// Mode 0x40 (FIFO) becomes 0x10 (pull) for the members, while 0x50 mixes both and answers
// kEffectBadMode.
int CAudioEffChain::MakeMemberPlayParams(AudioPlayParams* out, const AudioPlayParams* in) {
  if (!out) return kEffectBadSource;
  *out = in ? *in : m_playParams;
  out->flags &= ~0xEu;
  const uint32_t mode = out->flags & kPlayModeMask;
  if (mode & (kPlayFifo | kPlayFifoLatency)) {
    if (mode & (kPlayPull | kPlayInPlace)) return kEffectBadMode;
    // The chain buffers; its members pull from one another.
    out->flags = (out->flags & ~kPlayModeMask) | kPlayPull;
  }
  return 0;
}

// True when the members are to pull from one another: the chain buffers, or it pulls and has a
// callback. The comparison is exact, so in-place play (0x20) and mixed modes answer false.
bool CAudioEffChain::PullWiring() {
  const uint32_t mode = m_playParams.flags & kPlayModeMask;
  return (m_fillCallback && mode == kPlayPull) || mode == kPlayFifo || mode == kPlayFifoLatency;
}

void CAudioEffChain::InstallMemberSource(CAudioEffect* member) {
  // Both records live on this stack frame, so SetFillSource has to copy the pair, for which it
  // gets the size. The pointers inside are not counted references.
  AudioChainMember pair{this, member};
  AudioFillSource source;
  source.kind = AudioFillSource::kChainMember;
  source.data = &pair;
  source.dataSize = sizeof pair;
  // A buffering chain has no input of its own and so no channel; its
  // members must still be able to pull from one another.
  member->SetFillSource(&source, std::max(m_fillChannel, 0), &CAudioEffChain::PullForMember);
}

int CAudioEffChain::GlobalPlayStart(AudioPlayParams* params) {
  AudioEffectLockGuard lock(AudioEffectLock());
  AudioEffectsWalk walk(*this);
  AudioPlayParams memberParams;
  int answer = params ? MakeMemberPlayParams(&memberParams, params) : 0;
  const std::vector<CAudioEffect*> members = Members();
  for (size_t i = 0; answer == 0 && i < members.size(); ++i) {
    // Each member gets its own copy, because GlobalPlayStart takes a writable record and may raise
    // the block size in it.
    AudioPlayParams copy = memberParams;
    answer = members[i]->GlobalPlayStart(params ? &copy : nullptr);
  }
  if (answer == 0) answer = CAudioEffect::GlobalPlayStart(params);
  // All or nothing: after any failure the members that did start are stopped, and so is the chain
  // itself.
  if (answer != 0) {
    for (CAudioEffect* m : members) {
      if (m->TestStateFlags(EFFECT_GLOBAL_PLAYING)) m->GlobalPlayStop();
    }
    CAudioEffect::GlobalPlayStop();
  }
  return answer;
}

int CAudioEffChain::GlobalPlayStop() {
  AudioEffectLockGuard lock(AudioEffectLock());
  AudioEffectsWalk walk(*this);
  int first = 0;
  for (CAudioEffect* m : Members()) {
    if (!m->TestStateFlags(EFFECT_GLOBAL_PLAYING)) continue;
    const int answer = m->GlobalPlayStop();
    // The first failure is remembered, but the remaining members and the chain are still stopped.
    if (!first) first = answer;
  }
  const int own = CAudioEffect::GlobalPlayStop();
  return first ? first : own;
}

int CAudioEffChain::LocalPlayStart(int flags) {
  int answer = CAudioEffect::LocalPlayStart(flags);
  AudioEffectLockGuard lock(AudioEffectLock());
  AudioEffectsWalk walk(*this);
  int in = m_inputFormat;
  const int out = m_outputFormat;
  const bool pull = PullWiring();
  const std::vector<CAudioEffect*> members = Members();
  for (size_t i = 0; answer == 0 && i < members.size(); ++i) {
    CAudioEffect* m = members[i];
    // The last member has to deliver the chain's output format. With pull wiring an earlier one
    // may choose its own output for `in`; without it the format stays the same through the list.
    const int memberOut = i + 1 == members.size() ? out : (pull ? m->GetOutputFormatFor(in) : in);
    m->SetFormatValue(4, in);
    m->SetFormatValue(5, memberOut);
    // The source is installed after the formats are set and before the member starts, so it can
    // pull from its first block on.
    if (pull) InstallMemberSource(m);
    answer = m->LocalPlayStart(flags);
    if (answer != 0) {
      // Stops the members before the failed one, last first: with i = 2 these are 1 and 0, with i
      // = 0 none. The failed member is not stopped here.
      for (size_t j = i; j-- > 0;) members[j]->LocalPlayStop();
      CAudioEffect::LocalPlayStop();
      break;
    }
    // Value 5 is the format the member really delivers, and it becomes the next one's input. If
    // the first member turns 6 into 7, the second starts with 7.
    m->GetFormatValue(5, &in);
  }
  return answer;
}

int CAudioEffChain::LocalPlayStop() {
  AudioEffectLockGuard lock(AudioEffectLock());
  AudioEffectsWalk walk(*this);
  int first = 0;
  for (CAudioEffect* m : Members()) {
    if (!m->TestStateFlags(EFFECT_LOCAL_PLAYING)) continue;
    const int answer = m->LocalPlayStop();
    if (!first) first = answer;
  }
  // The chain's own stop runs only when no member failed; otherwise the first failure is answered.
  if (!first) CAudioEffect::LocalPlayStop();
  return first;
}

int CAudioEffChain::ResetParameters() {
  AudioEffectLockGuard lock(AudioEffectLock());
  for (CAudioEffect* m : Members()) m->ResetParameters();
  SetModifiedFlag();
  return 0;
}

int CAudioEffChain::CalcBlock(void* data, int bytes, ChannelBufferList*) {
  AudioEffectLockGuard lock(AudioEffectLock());
  for (CAudioEffect* m : Members()) {
    // The members work on the same buffer in list order, so each one gets the result of those
    // before it.
    if (!m->IsBypassed(true) && m->IsOn(true)) m->Process(data, bytes, -1, nullptr, nullptr);
  }
  return 0;
}

int CAudioEffChain::PullForMember(AudioFillContext* context) {
  if (!context || !context->source) return kEffectBadArgument;
  const AudioFillSource& source = *context->source;
  if (source.kind != AudioFillSource::kChainMember || !context->target || context->bytesWanted <= 0) {
    return kEffectBadSource;
  }
  if (!source.data || source.dataSize < static_cast<int32_t>(sizeof(AudioChainMember))) return kEffectNoChain;
  const auto* pair = static_cast<const AudioChainMember*>(source.data);
  CAudioEffChain* chain = pair->chain;
  if (!chain) return kEffectNoChain;
  CAudioEffect* before = nullptr;
  {
    AudioEffectsWalk walk(*chain);
    before = chain->MemberBefore(pair->member);
  }
  // The first member has nobody before it, so the request ends at the chain's own input.
  if (!before) return chain->PullFromFill(context->target, context->bytesWanted, nullptr);
  const bool chainBypassed = chain->IsBypassed(false);
  const bool wasBypassed = before->IsBypassed(false);
  // Bypassing the chain has to reach each member that is asked. The member's own state is put back
  // right after the call, and neither change is remembered, so a later RestoreBypass is not
  // misled.
  if (chainBypassed) before->SetBypass(true, false, false);
  // This Calc may pull in turn and come back here for the member one place earlier, until the
  // first member is reached.
  const int answer = before->Calc(context->target, context->bytesWanted, chain->m_fillSource, nullptr);
  if (chainBypassed) before->SetBypass(wasBypassed, false, false);
  return answer;
}

int CAudioEffChain::ProduceBlock(void* data, int bytes, AudioBlockInfo* info, ChannelBufferList* channels) {
  const int valid = ValidateCalcArgs(data, bytes, channels);
  if (valid) return valid;
  if (channels) data = channels->GetChannel(0, 0);
  if (info) *info = AudioBlockInfo();
  CAudioEffect* last = nullptr;
  {
    // The walk ends before Calc runs, so that the pull through the members does not happen inside
    // it.
    AudioEffectsWalk walk(*this);
    last = m_members.GetLast();
  }
  const int in = m_inputFormat;
  const int out = m_outputFormat;
  if (last && IsOn(false)) {
    const bool chainBypassed = IsBypassed(false);
    const bool wasBypassed = last->IsBypassed(false);
    if (chainBypassed) last->SetBypass(true, false, false);
    int produced = 0;
    last->GetFormatValue(5, &produced);
    int answer;
    if (produced == out) {
      answer = last->Calc(data, bytes, m_fillSource, channels);
    } else {
      // The request is restated in the last member's format for the same number of frames. For
      // 4096 bytes of float stereo (8 a frame) from a 16-bit stereo member (4 a frame), n is 2048,
      // and the samples are then widened in place.
      const int n = ConvertByteCount(bytes, produced, out);
      answer = n <= 0 ? kEffectFailed : last->Calc(data, n, m_fillSource, channels);
      if (n > 0 && answer >= 0) answer = ConvertInPlace(data, bytes, produced, out);
    }
    if (chainBypassed) last->SetBypass(wasBypassed, false, false);
    return answer;
  }
  // Reached when the chain is empty or switched off: the input passes through, converted only if
  // the two formats differ.
  const int n = ConvertByteCount(bytes, in, out);
  if (n <= 0) return kEffectFailed;
  const int pulled = PullFromFill(data, n, channels);
  if (pulled < 0) return pulled;
  return in != out ? ConvertInPlace(data, bytes, in, out) : pulled;
}

int CAudioEffChain::AddEffect(CAudioEffect* effect) { return InsertEffect(effect, nullptr, true); }

int CAudioEffChain::InsertNewEffect(int identifier, CAudioEffect* ref, bool after) {
  AudioPlayParams format;
  format.sampleRate = m_sampleRate;
  // Without kInheritsRate the factory gets no format, and the new effect keeps its own sample
  // rate.
  CAudioEffect* effect = CreateAudioEffect(identifier, TestCapabilities(kInheritsRate) ? &format : nullptr);
  if (!effect) return kEffectFailed;
  return InsertEffect(effect, ref, after);
}

int CAudioEffChain::InsertEffect(CAudioEffect* effect, CAudioEffect* ref, bool after) {
  if (!effect) return kEffectFailed;
  AudioEffectLockGuard lock(AudioEffectLock());
  // Duplicate(0) takes a reference, given back at the end, so that `ref` outlives the changes in
  // between.
  if (ref) ref->Duplicate(0);
  if (TestStateFlags(kLocalResources)) CloseLocal();
  // A chain that is already a member is taken out first, so that it does not stand in the list
  // twice. This releases the list's reference; the caller must bring another for the new place.
  if (effect->GetKind() == kChainKind && IsMember(effect)) RemoveEffect(effect, true);
  AudioEffectsWalk walk(*this);
  bool found = false;
  bool first = true;
  // Only a single effect is looked up as `ref`. With a chain or null the new effect goes to the
  // tail if `after` is set, otherwise to the head.
  if (ref && ref->GetKind() == kSingleEffect) {
    for (CAudioEffect* m = m_members.GetFirst(); m; m = m_members.GetNext(), first = false) {
      if (m == ref) {
        found = true;
        break;
      }
    }
  }
  if (found && after) {
    m_members.InsertAfterCursor(effect);
  } else if (found && !first) {
    // The list inserts behind its cursor, so "before" means one step back first: in A, B, C an
    // insertion before C moves to B and inserts there. Before the first member there is nothing to
    // step back to, hence AddHead below.
    m_members.GetPrev();
    m_members.InsertAfterCursor(effect);
  } else if (found || !after) {
    m_members.AddHead(effect);
  } else {
    m_members.AddTail(effect);
  }
  const std::vector<CAudioEffect*> members = Members();
  const auto at = std::find(members.begin(), members.end(), effect);
  int input = m_inputFormat;
  int output = m_outputFormat;
  // The new effect takes the output format of the member before it and the input format of the one
  // after; at either end the chain's own format stands in.
  if (at != members.begin()) (*(at - 1))->GetFormatValue(5, &input);
  if (at + 1 != members.end()) (*(at + 1))->GetFormatValue(4, &output);
  effect->SetFormatValue(4, input);
  effect->SetFormatValue(5, output);
  int answer = 0;
  AudioPlayParams memberParams;
  MakeMemberPlayParams(&memberParams, nullptr);
  // The effect is brought to the chain's play state in order: global start, then its source, then
  // local start.
  if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) answer = effect->GlobalPlayStart(&memberParams);
  if (answer == 0 && TestStateFlags(EFFECT_LOCAL_PLAYING)) {
    if ((memberParams.flags & kPlayModeMask) == kPlayPull && PullWiring()) InstallMemberSource(effect);
    answer = effect->LocalPlayStart(0);
  }
  // A failed start takes the effect out again without releasing it, so that reference is still the
  // caller's.
  if (answer < 0) {
    for (CAudioEffect* m = m_members.GetFirst(); m; m = m_members.GetNext()) {
      if (m == effect) {
        m_members.RemoveCurrent();
        break;
      }
    }
  }
  if (ref) ref->Release();
  SetModifiedFlag();
  return answer;
}

int CAudioEffChain::RemoveEffect(CAudioEffect* effect, bool release) {
  if (!effect) return kEffectBadSource;
  AudioEffectLockGuard lock(AudioEffectLock());
  AudioEffectsWalk walk(*this);
  int answer = kEffectNoChain;
  for (CAudioEffect* m = m_members.GetFirst(); m; m = m_members.GetNext()) {
    if (m != effect) continue;
    // Resources are closed while the effect is still in the list, before anything about the
    // membership changes.
    if (TestStateFlags(kLocalResources)) CloseLocal();
    if (TestStateFlags(kGlobalResources)) CloseGlobal();
    m_members.RemoveCurrent();
    // With `release` false the list's reference passes to the caller.
    if (release) effect->Release();
    SetModifiedFlag();
    answer = 0;
    break;
  }
  return answer;
}

int CAudioEffChain::RemoveAll() {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (TestStateFlags(kLocalResources)) CloseLocal();
  if (TestStateFlags(kGlobalResources)) CloseGlobal();
  {
    // Takes the head again and again; the loop ends because RemoveEffect drops a direct member on
    // each pass.
    AudioEffectsWalk walk(*this);
    while (CAudioEffect* m = m_members.GetFirst()) RemoveEffect(m, true);
  }
  SetModifiedFlag();
  return 0;
}

int CAudioEffChain::GetEffectCount() {
  AudioEffectLockGuard lock(AudioEffectLock());
  return m_members.GetCount();
}

CAudioEffect* CAudioEffChain::ReplaceEffect(CAudioEffect* old, CAudioEffect* replacement, bool releaseOld) {
  if (!old || !replacement) return nullptr;
  AudioEffectLockGuard lock(AudioEffectLock());
  AudioEffectsWalk walk(*this);
  if (TestStateFlags(kLocalResources)) CloseLocal();
  CAudioEffect* answer = nullptr;
  for (CAudioEffect* m : Members()) {
    if (m == old) {
      if (TestStateFlags(EFFECT_GLOBAL_PLAYING)) {
        // Started like the other members, so that it pulls as they do.
        AudioPlayParams memberParams;
        MakeMemberPlayParams(&memberParams, nullptr);
        replacement->GlobalPlayStart(&memberParams);
      }
      // The outer loop runs over a snapshot, so the list cursor has to be put on `old` before the
      // insertion.
      for (CAudioEffect* e = m_members.GetFirst(); e; e = m_members.GetNext()) {
        if (e == old) break;
      }
      // Inserting first keeps the place: A, old, B becomes A, old, new, B; one step back is `old`
      // again, and removing it leaves A, new, B.
      m_members.InsertAfterCursor(replacement);
      m_members.GetPrev();
      m_members.RemoveCurrent();
      if (TestStateFlags(EFFECT_LOCAL_PLAYING)) {
        int in = 0;
        int out = 0;
        // The replacement takes over both formats of the old effect, so its neighbours need no
        // change.
        old->GetFormatValue(4, &in);
        old->GetFormatValue(5, &out);
        replacement->SetFormatValue(4, in);
        replacement->SetFormatValue(5, out);
        if (PullWiring()) InstallMemberSource(replacement);
        replacement->LocalPlayStart(0);
      }
      // Without `releaseOld` the old effect is neither stopped nor released, and the list's
      // reference goes to the caller.
      if (releaseOld) {
        if (old->TestStateFlags(EFFECT_LOCAL_PLAYING)) old->LocalPlayStop();
        old->Release();
      }
      answer = replacement;
      break;
    }
    // `old` may sit inside a member chain; that chain then does the replacing with its own formats
    // and play state.
    if (m->GetKind() == kChainKind && Contains(m, old)) {
      answer = static_cast<CAudioEffChain*>(m)->ReplaceEffect(old, replacement, releaseOld);
      break;
    }
  }
  SetModifiedFlag();
  return answer;
}

CAudioEffect* CAudioEffChain::ReplaceEffectById(CAudioEffect* old, int identifier, bool releaseOld) {
  if (!old) return nullptr;
  CAudioEffect* replacement = CreateAudioEffect(identifier, nullptr);
  if (!replacement) return nullptr;
  CAudioEffect* answer = ReplaceEffect(old, replacement, releaseOld);
  // No chain took the new effect, so the reference from the factory is given back here.
  if (!answer) replacement->Release();
  return answer;
}

CAudioEffect* CAudioEffChain::ReplaceEffectAt(int position, int identifier, bool releaseOld) {
  AudioEffectLockGuard lock(AudioEffectLock());
  const std::vector<CAudioEffect*> members = Members();
  // Positions count direct members from 0; a member chain is one position whatever it holds.
  if (position < 0 || position >= static_cast<int>(members.size())) return nullptr;
  return ReplaceEffectById(members[static_cast<size_t>(position)], identifier, releaseOld);
}

int CAudioEffChain::RemoveEffectsNotIn(const int* selectors, int count) {
  if (!selectors || count <= 0) return 0;
  AudioEffectLockGuard lock(AudioEffectLock());
  const int* end = selectors + count;
  std::vector<CAudioEffect*> collected;
  for (CAudioEffect* m : Members()) {
    const int id = m->GetEffectId();
    if (CAudioEffChain* inner = AsChain(m)) {
      // A member chain whose exact identifier is listed stays untouched. Any other is thinned out
      // inside, and goes only if nothing is left in it.
      if (std::find(selectors, end, id) != end) continue;
      inner->RemoveEffectsNotIn(selectors, count);
      if (inner->GetEffectCount() == 0) collected.push_back(m);
    } else if (!CanCreateAudioEffect(id) ||
               std::none_of(selectors, end, [id](int selector) { return MatchesSelector(id, selector); })) {
      collected.push_back(m);
    }
  }
  // Removal waits until the loop is done. The answer counts direct members, not the effects
  // removed inside member chains.
  for (CAudioEffect* m : collected) RemoveEffect(m, true);
  return static_cast<int>(collected.size());
}

int CAudioEffChain::Prune(int flags) {
  AudioEffectLockGuard lock(AudioEffectLock());
  // Bit 0 of `flags` limits the run to short-to-float converters and leaves member chains alone.
  const bool convertersOnly = (flags & 1) != 0;
  std::vector<CAudioEffect*> collected;
  for (CAudioEffect* m : Members()) {
    if (CAudioEffChain* inner = AsChain(m)) {
      // Prune answers how many effects remain, so 0 means that the inner chain has become empty
      // and can go as well.
      if (!convertersOnly && inner->Prune(flags) == 0) collected.push_back(m);
    } else if ((!convertersOnly || m->GetEffectId() == kShortToFloat) && !m->IsOn(false) && m->WasReset(true) &&
               !m->IsModified(true, true)) {
      collected.push_back(m);
    }
  }
  // What goes is switched off, was reset and is unmodified. The tests run in that order, so
  // IsModified clears the flag only on effects that passed the others.
  for (CAudioEffect* m : collected) RemoveEffect(m, true);
  return GetEffectCount();
}

CAudioEffect* CAudioEffChain::FindOccurrence(int selector, int occurrence) {
  AudioEffectsWalk walk(*this);
  CAudioEffect* found = FindEffect(selector, 0);
  // Occurrences count from 0, so 2 is the third match. The result is a borrowed pointer, which
  // callers use while they hold the effect lock.
  for (int i = 0; found && i < occurrence; ++i) found = FindNextEffect(selector, 0);
  return found;
}

float CAudioEffChain::GetParameterValueOf(int index, int selector, int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  // Selector 0 addresses the chain itself, any other the given occurrence among its effects. The
  // parameter methods below follow the same rule and answer 0 or an empty text when nothing
  // matches.
  if (selector == 0) return GetParameterValue(index);
  CAudioEffect* effect = FindOccurrence(selector, occurrence);
  return effect ? effect->GetParameterValue(index) : 0.0f;
}

int CAudioEffChain::GetParameterCount(int selector, int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (selector == 0) return CAudioEffect::GetParameterCount();
  CAudioEffect* effect = FindOccurrence(selector, occurrence);
  return effect ? effect->GetParameterCount() : 0;
}

const char* CAudioEffChain::GetParameterNameById(int identifier, int selector, int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (selector == 0) return CAudioEffect::GetParameterNameById(identifier);
  CAudioEffect* effect = FindOccurrence(selector, occurrence);
  return effect ? effect->GetParameterNameById(identifier) : "";
}

const char* CAudioEffChain::GetParameterName(int index, int selector, int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (selector == 0) return CAudioEffect::GetParameterName(index);
  CAudioEffect* effect = FindOccurrence(selector, occurrence);
  return effect ? effect->GetParameterName(index) : "";
}

int CAudioEffChain::GetParameterRange(int index, float* minimum, float* maximum, float* defaultValue, int selector,
                                      int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (selector == 0) return CAudioEffect::GetParameterRange(index, minimum, maximum, defaultValue);
  CAudioEffect* effect = FindOccurrence(selector, occurrence);
  return effect ? effect->GetParameterRange(index, minimum, maximum, defaultValue) : 0;
}

void CAudioEffChain::SetParameterValue(int index, float value, bool notify, bool clamp, int selector,
                                       int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (selector == 0) {
    CAudioEffect::SetParameterValue(index, value, notify, clamp);
  } else if (CAudioEffect* effect = FindOccurrence(selector, occurrence)) {
    // A member is set with notification and without clamping; the caller's `notify` and `clamp`
    // count only for the chain's own parameters. SetParameterValueById does the same.
    effect->SetParameterValue(index, value, true, false);
  }
}

float CAudioEffChain::GetParameterValueById(int identifier, int selector, int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (selector == 0) return CAudioEffect::GetParameterValueById(identifier);
  CAudioEffect* effect = FindOccurrence(selector, occurrence);
  return effect ? effect->GetParameterValueById(identifier) : 0.0f;
}

int CAudioEffChain::GetParameterRangeById(int identifier, float* minimum, float* maximum, float* defaultValue,
                                          int selector, int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (selector == 0) return CAudioEffect::GetParameterRangeById(identifier, minimum, maximum, defaultValue);
  CAudioEffect* effect = FindOccurrence(selector, occurrence);
  return effect ? effect->GetParameterRangeById(identifier, minimum, maximum, defaultValue) : 0;
}

void CAudioEffChain::SetParameterValueById(int identifier, float value, bool notify, bool clamp, int selector,
                                           int occurrence) {
  AudioEffectLockGuard lock(AudioEffectLock());
  if (selector == 0) {
    CAudioEffect::SetParameterValueById(identifier, value, notify, clamp);
  } else if (CAudioEffect* effect = FindOccurrence(selector, occurrence)) {
    effect->SetParameterValueById(identifier, value, true, false);
  }
}

const int32_t* CAudioEffChain::GetState(int* outWords) {
  if (!outWords) return nullptr;
  AudioEffectLockGuard lock(AudioEffectLock());
  std::vector<std::vector<int32_t>> blobs;
  int sum = 0;
  for (CAudioEffect* m : Members()) {
    int words = 0;
    const int32_t* blob = m->GetState(&words);
    if (!blob) return nullptr;
    if (words <= 3) {
      blobs.push_back({4, 0, 0, 0});
    } else {
      // Copied at once, because the pointer leads into the member's own storage.
      blobs.emplace_back(blob, blob + words);
    }
    sum += static_cast<int>(blobs.back().size());
  }
  const int count = static_cast<int>(blobs.size());
  // Five header words: total length, chain identifier, mode bits, member count and the sum of the
  // blob lengths. Each member follows as its index and its blob, so blobs of 6 and 4 words give 5
  // + 2 + 10 = 17.
  m_stateBlob = {count + sum + 5, kChainId, m_modeBits, count, sum};
  for (int i = 0; i < count; ++i) {
    m_stateBlob.push_back(i);
    const std::vector<int32_t>& blob = blobs[static_cast<size_t>(i)];
    m_stateBlob.insert(m_stateBlob.end(), blob.begin(), blob.end());
  }
  *outWords = static_cast<int>(m_stateBlob.size());
  // The words stay the chain's own and are valid until the next GetState call rebuilds them.
  return m_stateBlob.data();
}

int CAudioEffChain::SetState(const int32_t* words) {
  if (!words) return kEffectBadArgument;
  const int total = words[0];
  if (total < 4) return kEffectFailed;
  if (words[1] != kChainId) return kEffectFailed;
  SetModeBits(static_cast<uint16_t>(words[2]), true);
  const int count = words[3];
  // Reading starts behind the header; each record is one index word, which is not checked, and a
  // blob that begins with its own length.
  int at = 5;
  int answer = 0;
  int read = 0;
  for (; read < count; ++read) {
    if (at + 1 >= total) return kEffectFailed;
    const int32_t* blob = words + at + 1;
    const int length = blob[0];
    // Keeps the blob inside the stated total: with total 17 and `at` 5 it may have at most 11
    // words. The caller vouches that `words` really has that many.
    if (length < 2 || length > total - at - 1) return kEffectFailed;
    CAudioEffect* effect = CreateAudioEffect(blob[1], nullptr);
    if (!effect) return kEffectFailed;
    answer = effect->SetState(blob);
    if (answer != 0) {
      effect->Release();
      return answer;
    }
    // Members are added to those the chain already has, and the ones added before a failure stay.
    AddEffect(effect);
    at += 1 + length;
  }
  return read < count ? kEffectFailed : answer;
}

int CAudioEffChain::GetLoadClass() {
  AudioEffectLockGuard lock(AudioEffectLock());
  int sum = 0;
  for (CAudioEffect* m : Members()) {
    if (m->IsOn(true)) sum += m->GetLoadClass();
  }
  return sum;
}

int CAudioEffChain::CopyFrom(CAudioEffect* source, int flags) {
  if (!source) return kEffectBadArgument;
  if (source == this) return 0;
  // Bits 1 and 2 exclude each other here: when both are set, bit 1 is dropped and 3 acts as 2.
  if ((flags & 3) == 3) flags &= ~1;
  AudioEffectLockGuard lock(AudioEffectLock());
  CAudioEffChain* sourceChain = AsChain(source);
  if (!sourceChain) return 0;
  if (flags & 0x10) {
    // Mode 0x10 copies only the chain's own parameters, up to the first index without a range, and
    // then notifies once instead of for each value.
    for (int i = 0; sourceChain->GetParameterRange(i, nullptr, nullptr, nullptr); ++i) {
      SetParameterValue(i, sourceChain->GetParameterValue(i), false, false);
    }
    OnParameterChanged(-1);
    return 0;
  }
  // The merge is done in a deep copy, so the source stays as it is and this chain keeps its
  // members until the result is complete.
  CAudioEffChain* copy = AsChain(sourceChain->Duplicate(kDuplicateCopy));
  if (!copy) return 0;
  // Effects of the source this chain lacks may be left out; unmodified ones
  // this chain has are kept as they are here.
  for (CAudioEffect* r : PlainEffects(copy)) {
    // This reference keeps `r` valid after the copy has removed or replaced it; the Release at the
    // end of the pass returns it.
    r->Duplicate(0);
    CAudioEffect* mine = FindById(this, r->GetEffectId());
    const bool unmodified = !r->IsModified(false, true);
    if (!mine) {
      // Bit 8 drops each effect this chain lacks, bit 1 only the unmodified ones.
      if ((flags & 8) || ((flags & 1) && unmodified)) copy->RemoveEffect(r, true);
    } else if ((flags & 1) && unmodified) {
      copy->ReplaceEffect(r, mine->Duplicate(0), true);
    }
    r->Release();
  }
  // Effects only this chain has stay in their place among the others.
  const std::vector<CAudioEffect*> own = PlainEffects(this);
  const AudioEffectEditRecord* sourceEdit = sourceChain->GetEditRecord();
  for (size_t i = 0; i < own.size(); ++i) {
    const int id = own[i]->GetEffectId();
    // Effects both sides have are settled already; bit 4 drops those that only this chain has.
    if (FindById(copy, id) || (flags & 4)) continue;
    // The source's backup had this effect but the edited source does not, so the edit took it out;
    // it is not brought back into a modified chain.
    if (IsModified(false, false) && sourceEdit && sourceEdit->backup && FindById(sourceEdit->backup, id)) continue;
    CAudioEffect* later = nullptr;
    // Looks for the next of this chain's effects that the copy also has, to insert before it: with
    // A, B, C here and A, C in the copy, B goes before C.
    for (size_t j = i + 1; j < own.size() && !later; ++j) later = FindById(copy, own[j]->GetEffectId());
    copy->InsertEffect(own[i]->Duplicate(0), later, false);
  }
  // The copy still holds references to the effects kept from this chain, so emptying it does not
  // end them. Each member is then shared back with a reference of its own before the copy is
  // released.
  RemoveAll();
  for (CAudioEffect* m : copy->Members()) AddEffect(m->Duplicate(0));
  copy->Release();
  return 0;
}

// Closes one kind of resource, global or local, and passes over members whose flag says they hold
// none.
void CAudioEffChain::CloseMemberResources(bool global) {
  for (CAudioEffect* m : Members()) {
    if (global) {
      if (m->TestStateFlags(kGlobalResources)) m->CloseGlobal();
    } else if (m->TestStateFlags(kLocalResources)) {
      m->CloseLocal();
    }
  }
}

int CAudioEffChain::MembersLatency() {
  int frames = 0;
  for (CAudioEffect* m : Members()) {
    if (!m->IsActive()) continue;
    const int latency = m->GetLatency(false);
    // The members run one after another, so their delays add up. An answer of 0 or a negative one
    // adds nothing: 64, -1 and 128 frames give 192.
    if (latency >= 1) frames += latency;
  }
  return frames;
}
