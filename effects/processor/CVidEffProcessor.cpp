/*
 * Keeps, for each layer's context id, a slot with its running effect instances, and runs them over
 * the frame. Render finds the slot, turns triggers and mask changes into instances that start or
 * release, drops the silent ones, and then processes the frame between the groups' Begin and End.
 * ApplyImmediate does only that last part, without slots or envelopes. Both hold m_lock while
 * groups and effects work on the frame, but Render changes the slot lists before taking it, so its
 * calls must come one at a time.
 */
#include "effects/processor/CVidEffProcessor.h"

#include <cstring>

#include "effects/core/CEffectBlock.h"
#include "effects/core/CEffectParamSet.h"
#include "effects/core/CFadeMix.h"
#include "effects/core/CVidEff.h"
#include "effects/core/CVidEffGroup.h"
#include "effects/core/CVidParam.h"
#include "effects/core/EffectRegistry.h"
#include "effects/processor/CVidEffInstance.h"
#include "gfx/dib/DibPixelFunctions.h"

using namespace effectblock;

namespace {

// The stroboscope group prepares every frame.
const CEffectMask kStroboscopeGroup(0x10);
const CEffectMask kVisualGroup(0x8);

constexpr int kFullLevel = 255;

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

std::vector<CVidEffGroup*> MatchingGroups(const CEffectMask& groupMask) {
  std::vector<CVidEffGroup*> matching;
  for (CVidEffGroup* group : effects::Groups())
    if (group->GetIdentity().Meets(groupMask)) matching.push_back(group);
  return matching;
}

}  // namespace

CVidEffProcessor::CVidEffProcessor() {
  for (CEffectMask& mask : m_slotMasks) mask = CEffectMask(0);
}

CVidEffProcessor::~CVidEffProcessor() = default;

// An id of 0 marks the slot as free, so clearing it also makes it available to ChooseSlot.
void CVidEffProcessor::ClearSlot(int slot) {
  m_slotLists[slot].clear();
  m_slotIds[slot] = 0;
  m_slotMasks[slot] = CEffectMask(0);
}

int CVidEffProcessor::ChooseSlot(CEffectBlock& setup) {
  // The new id is written back into the setup, so the layer's next frame finds the same slot. The
  // counter is raised first, which keeps 0 for free slots.
  if (setup[kContextId] == 0) setup[kContextId] = ++m_idCounter;
  const int32_t id = setup[kContextId];
  for (int slot = 0; slot < kSlots; ++slot)
    if (m_slotIds[slot] == id) return slot;
  int chosen = -1;
  for (int slot = 0; slot < kSlots && chosen < 0; ++slot)
    if (m_slotIds[slot] == 0) chosen = slot;
  if (chosen < 0) {
    // A fifth layer: every running instance goes, without a fade.
    for (int slot = 0; slot < kSlots; ++slot) ClearSlot(slot);
    chosen = 0;
  }
  m_slotLists[chosen].clear();
  m_slotIds[chosen] = id;
  m_slotMasks[chosen] = CEffectMask(0);
  return chosen;
}

void CVidEffProcessor::ResizeMixBuffer(int width, int height) {
  // The buffer is reallocated only when the picture size changes, not on every frame.
  if (width == m_mixWidth && height == m_mixHeight && !m_mix.empty()) return;
  m_mixWidth = width;
  m_mixHeight = height;
  m_mix.assign(static_cast<size_t>(DibStride(width, 24)) * static_cast<size_t>(height > 0 ? height : 0), 0);
}

void CVidEffProcessor::Render(const CEffectMask& active, BYTE* frame, int size, int width, int height,
                              CVidParam* analysis, CEffectBlock* setup) {
  effects::EffectListReader reader;
  const std::vector<CVidEff*>& registered = reader.Effects();
  if (registered.empty() || !setup) return;
  m_active = active;
  m_setup = setup;
  const int slot = ChooseSlot(*setup);
  InstanceList& list = m_slotLists[slot];

  // Transitions of this frame: what the trigger slots and the active mask
  // switch on and off.
  CEffectMask on(0);
  CEffectMask off(0);
  InstanceList fresh;
  for (int k = 0; k < 8; ++k) {
    int32_t& state = setup->SlotRecord(k, 5);
    const CEffectMask slotMask = setup->GetSlotMask(k);
    // A trigger works once: its state goes back to 0 in the setup, otherwise the envelope would
    // restart on every frame.
    if (state == kTriggerOn) {
      on |= slotMask;
      for (CVidEff* effect : registered) {
        if (!effect->GetIdentity().Meets(slotMask)) continue;
        // Adding at the front puts later trigger slots and later registered effects first, which
        // decides who wins when duplicates are dropped below.
        fresh.push_front(std::make_unique<CVidEffInstance>(effect, setup->SlotRecord(k, 0), setup->SlotRecord(k, 1),
                                                           setup->SlotRecord(k, 2), setup->SlotRecord(k, 3)));
        // A starting effect also switches off the effects it excludes.
        off |= effect->GetExclusionMask();
      }
      state = 0;
    } else if (state == kTriggerOff) {
      off |= slotMask;
      state = 0;
    }
  }
  // With active 0110 and a stored mask of 0011, changed is 0101: 0100 is newly on and 0001 newly
  // off.
  const CEffectMask changed = active ^ m_slotMasks[slot];
  CEffectMask newlyOn = changed & active;
  const CEffectMask newlyOff = changed & m_slotMasks[slot];
  off |= newlyOff;
  // Effects a trigger has just started are taken out, so they keep the trigger's envelope. This
  // must precede the next line, which adds the remainder to the same mask.
  newlyOn.AndNot(on);
  on |= newlyOn;
  const bool ownEnvelope = (*setup)[kFadeMode] == 2;
  for (CVidEff* effect : registered) {
    if (!effect->GetIdentity().Meets(newlyOn)) continue;
    // These defaults give full level at once and end at once on release; only fade mode 2 asks the
    // effect for its own envelope.
    int32_t attack = 0, decay = 0, sustain = kFullLevel, release = 0;
    if (ownEnvelope) effect->GetEnvelope(attack, decay, sustain, release);
    fresh.push_front(std::make_unique<CVidEffInstance>(effect, attack, decay, sustain, release));
  }
  m_slotMasks[slot] = active;

  // The first new instance of an effect wins and replaces a running one.
  CEffectMask replaced(0);
  for (auto it = fresh.begin(); it != fresh.end();) {
    const CEffectMask identity = (*it)->GetEffect()->GetIdentity();
    if (identity.Meets(replaced)) {
      it = fresh.erase(it);
    } else {
      replaced |= identity;
      ++it;
    }
  }
  // Running duplicates must go before the splice, or the new instances would be removed with them.
  list.remove_if([&](const auto& instance) { return instance->GetEffect()->GetIdentity().Meets(replaced); });
  list.splice(list.end(), fresh);

  for (auto it = list.begin(); it != list.end();) {
    const CEffectMask identity = (*it)->GetEffect()->GetIdentity();
    // Off is tested first, so an effect in both masks is released. If its instance is new, it
    // releases from level 0 and is erased right away.
    if (identity.Meets(off))
      (*it)->StartRelease();
    else if (identity.Meets(on))
      (*it)->StartAttack();
    // This is where a finished release leaves the list. The erase returns the next iterator, so
    // the loop does not advance twice.
    it = (*it)->GetLevel(0) == 0 ? list.erase(it) : std::next(it);
  }
  // Highest index first; stable, so equal indices keep their order.
  list.sort([](const auto& a, const auto& b) { return a->GetEffect()->GetIndex() > b->GetEffect()->GetIndex(); });

  CEffectMask groupMask = kStroboscopeGroup;
  const auto flags = static_cast<uint32_t>((*setup)[kLayerFlags]);
  if ((flags & kSourceVisualiser) && !(flags & kSourceVideoFile) && (*setup)[kNoVisualGroup] == 0)
    groupMask |= kVisualGroup;
  // Collected after the silent instances are gone, so only groups of effects that still run are
  // added.
  for (const auto& instance : list) groupMask |= instance->GetEffect()->GetGroupMask();

  {
    std::lock_guard guard(m_lock);
    const RECT region = setup->GetDestination();
    // A region is set only when it is smaller than the frame in at least one direction; it is
    // cleared again after the frame.
    if (analysis && !IsEmpty(region) && (region.right - region.left < width || region.bottom - region.top < height))
      analysis->SetEffectRegion(region);
    const std::vector<CVidEffGroup*> groups = MatchingGroups(groupMask);
    for (CVidEffGroup* group : groups) group->Begin(frame, size, width, height, (*setup)[kContextId], analysis, setup);
    ResizeMixBuffer(width, height);
    // Limits the copy to the smaller of the mix buffer and the given size, and counts a negative
    // size as 0.
    const size_t frameBytes = m_mix.size() < static_cast<size_t>(size > 0 ? size : 0)
                                  ? m_mix.size()
                                  : static_cast<size_t>(size > 0 ? size : 0);
    for (const auto& instance : list) {
      CVidEff* effect = instance->GetEffect();
      // The effect objects are shared by all layers, so parameters left by another layer are reset
      // before this layer's set is applied.
      effect->ResetParams();
      if (const CEffectParamSet* params = setup->GetParamSet()) params->ApplyTo(effect);
      const int level = instance->GetLevel(0);
      // The clock has moved on since the list was cleaned, so a release can reach 0 only now.
      if (level == 0) continue;
      if (level == kFullLevel) {
        effect->Process(frame, size, width, height, (*setup)[kContextId], analysis);
        continue;
      }
      // The effect works in place, so the untouched frame is saved first and then blended back
      // according to the level. At full level neither copy nor blend is needed.
      std::memcpy(m_mix.data(), frame, frameBytes);
      effect->Process(frame, size, width, height, (*setup)[kContextId], analysis);
      // When the size does not cover the whole picture, a height of 0 is passed, since Mix would
      // otherwise be given rows beyond the frame's stated size.
      CFadeMix(level).Mix(frame, m_mix.data(), width, frameBytes == m_mix.size() ? height : 0);
    }
    for (CVidEffGroup* group : groups) group->End();
  }
  if (analysis) analysis->ClearEffectRegion();
}

// Returns true even if the mask matches no effect; the groups that meet the stroboscope mask still
// get their Begin and End. They receive a null setup here, unlike in Render.
bool CVidEffProcessor::ApplyImmediate(const CEffectMask& mask, BYTE* frame, int size, int width, int height,
                                      int contextId, CVidParam* analysis, const CEffectParamSet* params) {
  effects::EffectListReader reader;
  const std::vector<CVidEff*>& registered = reader.Effects();
  if (registered.empty()) return false;
  CEffectMask groupMask = kStroboscopeGroup;
  std::vector<CVidEff*> selected;
  for (CVidEff* effect : registered) {
    if (!effect->GetIdentity().Meets(mask)) continue;
    groupMask |= effect->GetGroupMask();
    // The last registered effect runs first.
    selected.insert(selected.begin(), effect);
  }
  std::lock_guard guard(m_lock);
  const std::vector<CVidEffGroup*> groups = MatchingGroups(groupMask);
  for (CVidEffGroup* group : groups) group->Begin(frame, size, width, height, contextId, analysis, nullptr);
  for (CVidEff* effect : selected) {
    effect->ResetParams();
    if (params) params->ApplyTo(effect);
    effect->Process(frame, size, width, height, contextId, analysis);
  }
  for (CVidEffGroup* group : groups) group->End();
  return true;
}

void CVidEffProcessor::BroadcastTriggerOn(const CEffectMask& mask, void* argument) {
  if (!mask.Any()) return;
  effects::EffectListReader reader;
  // Goes to every registered effect that meets the mask, whether or not a slot has an instance of
  // it.
  for (CVidEff* effect : reader.Effects())
    if (effect->GetIdentity().Meets(mask)) effect->OnTriggerOn(argument);
}

void CVidEffProcessor::BroadcastTriggerOff(const CEffectMask& mask, void* argument) {
  if (!mask.Any()) return;
  effects::EffectListReader reader;
  for (CVidEff* effect : reader.Effects())
    if (effect->GetIdentity().Meets(mask)) effect->OnTriggerOff(argument);
}
