/*
 * Drives each animation through two lists: Add puts it in pending and starts it, the next Tick
 * moves it to running, and a later Tick drops it once it reports that it has finished. The flag
 * m_ticking decides how a removal works, because Take erases an entry outside a tick but only
 * marks it during one. Lookups pass over marked entries, so a removed animation is gone for
 * callers before its entry is.
 */
#include "skin/render/AnimationManager.h"

#include <algorithm>

namespace rvlibs::animation {

AnimationManager::AnimationManager() : m_lists(SmartPointer<Lists>::Owning(new Lists())) {}

AnimationManager::~AnimationManager() {
  // Pending first, then running, each in order.
  for (Entry& entry : m_lists->pending) entry.animation.Release();
  for (Entry& entry : m_lists->running) entry.animation.Release();
}

void AnimationManager::Tick(const timing::TimerTick* tick) {
  auto& running = m_lists->running;
  auto& pending = m_lists->pending;
  // An animation that finishes during one tick stays listed until the start of the next, so
  // IsEmpty stays false for that long.
  std::erase_if(running, [](const Entry& entry) { return !entry.animation || entry.animation->IsFinished(); });
  for (Entry& entry : pending) running.push_back(std::move(entry));
  pending.clear();

  m_ticking = true;
  // Additions made now go to the pending list, so the running list keeps its
  // length during the walk; removals only mark their entry.
  for (size_t i = 0; i < running.size(); ++i) {
    if (running[i].removed) continue;
    SmartPointer<IAnimation> animation = running[i].animation;  // alive through its own call
    animation->Tick(tick);
  }
  m_ticking = false;
  // Both lists are swept, since a listener may have added an animation and removed it again within
  // the same walk.
  DropRemoved();
}

void AnimationManager::Add(SmartPointer<IAnimation> animation, bool replace) {
  if (!animation) return;
  // Only the first entry of that name goes, because Remove stops at its first match.
  if (replace) Remove(animation->GetName());
  // The entry is stored before Start runs, so code called from Start already finds it by name.
  m_lists->pending.push_back(Entry{animation, false});
  animation->Start();
  if (m_added) m_added();
}

bool AnimationManager::IsEmpty() const { return m_lists->running.empty() && m_lists->pending.empty(); }

// The pointer leads into the vector and holds only until that list grows or shrinks.
AnimationManager::Entry* AnimationManager::FindByName(std::vector<Entry>& list, const std::string& name) {
  for (Entry& entry : list)
    if (!entry.removed && entry.animation->GetName() == name) return &entry;
  return nullptr;
}

void AnimationManager::Take(std::vector<Entry>& list, Entry* entry) {
  if (m_ticking) {
    entry->removed = true;
    return;
  }
  // The position comes from pointer distance, so entry must lie in this very list: data() + 2
  // erases the third element.
  list.erase(list.begin() + (entry - list.data()));
}

void AnimationManager::DropRemoved() {
  std::erase_if(m_lists->running, [](const Entry& entry) { return entry.removed; });
  std::erase_if(m_lists->pending, [](const Entry& entry) { return entry.removed; });
}

bool AnimationManager::Remove(const std::string& name) {
  for (auto* list : {&m_lists->running, &m_lists->pending}) {
    if (Entry* entry = FindByName(*list, name)) {
      Take(*list, entry);
      return true;
    }
  }
  return false;
}

bool AnimationManager::Remove(SmartPointer<IAnimation> animation) {
  auto& running = m_lists->running;
  for (Entry& entry : running) {
    if (!entry.removed && entry.animation.Get() == animation.Get()) {
      Take(running, &entry);
      return true;
    }
  }
  return false;
}

bool AnimationManager::StopCycling(const std::string& name) {
  for (auto* list : {&m_lists->running, &m_lists->pending}) {
    if (Entry* entry = FindByName(*list, name)) {
      entry->animation->SetCyclingBehavior(Once);
      return true;
    }
  }
  return false;
}

bool AnimationManager::Contains(const SmartPointer<IAnimation>& animation) const {
  const auto& running = m_lists->running;
  return std::any_of(running.begin(), running.end(), [&](const Entry& entry) {
    return !entry.removed && entry.animation.Get() == animation.Get();
  });
}

bool AnimationManager::Contains(const std::string& name) const {
  // Unlike the search by pointer, this one also sees an animation that still waits for its first
  // tick.
  for (auto* list : {&m_lists->pending, &m_lists->running})
    if (FindByName(*list, name)) return true;
  return false;
}

void AnimationManager::RemoveAll() {
  if (m_ticking) {
    for (Entry& entry : m_lists->running) entry.removed = true;
    for (Entry& entry : m_lists->pending) entry.removed = true;
    return;
  }
  for (Entry& entry : m_lists->running) entry.animation.Release();
  m_lists->running.clear();
  for (Entry& entry : m_lists->pending) entry.animation.Release();
  m_lists->pending.clear();
}

}  // namespace rvlibs::animation
