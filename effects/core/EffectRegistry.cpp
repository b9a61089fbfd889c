/*
 * Keeps two process-wide lists of plain pointers that own nothing: effects behind a reader/writer
 * lock, groups behind a mutex. Registration appends and removal erases by pointer. Effects are
 * walked in place through an EffectListReader, while groups are handed out as a copy.
 */
#include "effects/core/EffectRegistry.h"

#include <algorithm>
#include <mutex>

#include "app/sync/CListLock.h"
#include "effects/core/CEffectMask.h"
#include "effects/core/CVidEff.h"

namespace effects {

namespace {

constexpr DWORD kForever = static_cast<DWORD>(-1);

struct Lists {
  CListLock effectLock;
  std::vector<CVidEff*> effects;
  std::mutex groupLock;
  std::vector<CVidEffGroup*> groups;
};

// Never destroyed: effects made as statics may go after this file's statics.
Lists& TheLists() {
  static Lists* const lists = new Lists;
  return *lists;
}

}  // namespace

// The size is read under the same writer lock as the push, so two threads registering at once
// cannot get the same position.
int RegisterEffect(CVidEff* effect) {
  Lists& lists = TheLists();
  lists.effectLock.AcquireWriter(kForever);
  const int index = static_cast<int>(lists.effects.size());
  lists.effects.push_back(effect);
  lists.effectLock.ReleaseWriter();
  return index;
}

void UnregisterEffect(CVidEff* effect) {
  Lists& lists = TheLists();
  lists.effectLock.AcquireWriter(kForever);
  lists.effects.erase(std::remove(lists.effects.begin(), lists.effects.end(), effect), lists.effects.end());
  lists.effectLock.ReleaseWriter();
}

void RegisterGroup(CVidEffGroup* group) {
  Lists& lists = TheLists();
  std::lock_guard guard(lists.groupLock);
  lists.groups.push_back(group);
}

void UnregisterGroup(CVidEffGroup* group) {
  Lists& lists = TheLists();
  std::lock_guard guard(lists.groupLock);
  lists.groups.erase(std::remove(lists.groups.begin(), lists.groups.end(), group), lists.groups.end());
}

EffectListReader::EffectListReader() { TheLists().effectLock.LockRead(kForever); }
EffectListReader::~EffectListReader() { TheLists().effectLock.UnlockRead(); }
// Refers to the live list, not a copy, so use it only while this reader exists.
const std::vector<CVidEff*>& EffectListReader::Effects() const { return TheLists().effects; }

std::vector<CVidEffGroup*> Groups() {
  Lists& lists = TheLists();
  std::lock_guard guard(lists.groupLock);
  // The copy is made before the guard unlocks. It fixes the list, not the lifetime of the groups
  // it points to.
  return lists.groups;
}

CEffectMask CatalogueMask() {
  // Held across the whole loop, since GetIdentity is called through the stored pointers.
  EffectListReader reader;
  CEffectMask all(0);
  for (CVidEff* effect : reader.Effects()) all |= effect->GetIdentity();
  return all;
}

}  // namespace effects
