#pragma once
// An effect that runs an ordered list of effects, each referenced once by
// the chain. Playing, the chain starts and stops its members with it,
// gives each its input and output format and wires them into a pull
// chain: the last member computes the chain's output and pulls its input
// from the member before it, down to the first member, which pulls from
// the chain's own input. In place, it hands the caller's buffer to every
// member in turn. Chains may hold chains.
//
// Every walk over the members runs under the effect lock; the member
// list's own lock is held only while its links or cursor change, never
// across a call into a member. Walks that may re-enter the chain save the
// cursor with LockEffects and get it back with UnlockEffects.

#include "audio/effects/CAudioEffect.h"

class CAudioEffChain : public CAudioEffect {
 public:
  // Selectors and search flags.
  enum : int { kDirectMembers = 4 };
  enum : int { kByGroup = 0x10, kSkipHidden = 8, kOnlyActive = 0x20 };

  CAudioEffChain(uint16_t modeBits = 0, uint32_t capabilities = kCanCalc | kHasCalcBlock);
  ~CAudioEffChain() override;

  CAudioEffect* Duplicate(int flags) override;
  int Release() override;
  void LockEffects() override;
  void UnlockEffects() override;
  CAudioEffect* FindEffect(int selector, int flags) override;
  CAudioEffect* FindNextEffect(int selector, int flags) override;
  int GetEffectId() override;
  int GetKind() override;

  uint16_t SetModeBits(uint16_t bits, bool notify) override;
  bool SetOn(bool on, bool self, bool remember) override;
  bool RestoreOn() override;
  bool IsOn(bool deep) override;
  bool SetBypass(bool bypass, bool self, bool remember) override;
  bool RestoreBypass() override;
  bool IsBypassed(bool deep) override;
  bool IsModified(bool clear, bool deep) override;
  bool IsActive() override;
  bool CanProcess(int arg) override;

  int GlobalPlayStart(AudioPlayParams* params) override;
  int GlobalPlayStop() override;
  int LocalPlayStart(int flags) override;
  int LocalPlayStop() override;
  int ResetParameters() override;
  int CalcBlock(void* data, int bytes, ChannelBufferList* channels) override;
  int ProduceBlock(void* data, int bytes, AudioBlockInfo* info, ChannelBufferList* channels) override;
  const int32_t* GetState(int* outWords) override;
  int SetState(const int32_t* words) override;
  int GetLoadClass() override;
  int CopyFrom(CAudioEffect* source, int flags) override;
  bool WriteSettings(HMMIO file, int tag) override;
  bool ReadSettings(HMMIO file, const MMCKINFO& list, const uint32_t* header) override;

  // The chain takes over the caller's reference to `effect`.
  virtual int AddEffect(CAudioEffect* effect);
  virtual int InsertNewEffect(int identifier, CAudioEffect* ref, bool after);
  virtual int InsertEffect(CAudioEffect* effect, CAudioEffect* ref, bool after);
  virtual int RemoveEffectsNotIn(const int* selectors, int count);
  virtual int Prune(int flags);
  virtual float GetParameterValueOf(int index, int selector, int occurrence);
  virtual CAudioEffect* ReplaceEffect(CAudioEffect* old, CAudioEffect* replacement, bool releaseOld);
  virtual CAudioEffect* ReplaceEffectById(CAudioEffect* old, int identifier, bool releaseOld);
  virtual CAudioEffect* ReplaceEffectAt(int position, int identifier, bool releaseOld);

  // The parameters of the occurrence-th effect found with `selector`;
  // selector 0 is the chain's own. Setters through a member notify it and
  // take the value unlimited.
  int GetParameterCount(int selector, int occurrence);
  const char* GetParameterNameById(int identifier, int selector, int occurrence);
  const char* GetParameterName(int index, int selector, int occurrence);
  int GetParameterRangeById(int identifier, float* minimum, float* maximum, float* defaultValue, int selector,
                            int occurrence);
  int GetParameterRange(int index, float* minimum, float* maximum, float* defaultValue, int selector,
                        int occurrence);
  float GetParameterValueById(int identifier, int selector, int occurrence);
  void SetParameterValueById(int identifier, float value, bool notify, bool clamp, int selector, int occurrence);
  void SetParameterValue(int index, float value, bool notify, bool clamp, int selector, int occurrence);
  using CAudioEffect::GetParameterCount;
  using CAudioEffect::GetParameterName;
  using CAudioEffect::GetParameterNameById;
  using CAudioEffect::GetParameterRange;
  using CAudioEffect::GetParameterRangeById;
  using CAudioEffect::GetParameterValueById;
  using CAudioEffect::SetParameterValue;
  using CAudioEffect::SetParameterValueById;

  int RemoveEffect(CAudioEffect* effect, bool release);
  int RemoveAll();
  int GetEffectCount();
  int MakeMemberPlayParams(AudioPlayParams* out, const AudioPlayParams* in);
  // The fill callback of every member.
  static int PullForMember(AudioFillContext* context);

 protected:
  void CloseMemberResources(bool global) override;
  int MembersLatency() override;

 private:
  // The members in order, read under the list's lock only.
  std::vector<CAudioEffect*> Members();
  CAudioEffect* MemberBefore(CAudioEffect* member);
  bool IsMember(CAudioEffect* effect);
  CAudioEffect* FindOccurrence(int selector, int occurrence);
  bool PullWiring();
  void InstallMemberSource(CAudioEffect* member);
  // Whether a search should take this candidate.
  bool Accepts(CAudioEffect* candidate, int flags);

  CMRList<CAudioEffect> m_members{false};
};
