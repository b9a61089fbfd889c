/*
 * Hands out entries by drive and priority and counts their holders, under one lock. An entry whose
 * count falls to zero stays in the list with its thread, ready for the next request of either
 * priority.
 */
#include "browser/audio/CFillThreadPool.h"

#include <new>

#include "browser/audio/CFillThreadIntern.h"
#include "platform/kernel/CSingleLock.h"

CFillThreadPool::CFillThreadPool() = default;

CFillThreadPool::~CFillThreadPool() {
  CSingleLock lock(&m_lock, TRUE);
  m_entries.clear();
}

CFillThreadPool& CFillThreadPool::GetPool() {
  static CFillThreadPool pool;
  return pool;
}

CFillThreadIntern* CFillThreadPool::GetThread(int driveKey, int priority) {
  CSingleLock lock(&m_lock, TRUE);
  for (const auto& entry : m_entries) {
    if (!entry->Matches(driveKey, priority)) continue;
    // Only an idle entry may change priority; a busy one that matched has the right one already.
    if (entry->GetUseCount() == 0) entry->TakePriority(priority);
    entry->AddUse(driveKey);
    return entry.get();
  }
  try {
    m_entries.push_back(std::make_unique<CFillThreadIntern>(priority));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  CFillThreadIntern* entry = m_entries.back().get();
  entry->AddUse(driveKey);
  return entry;
}

void CFillThreadPool::ReleaseThread(CFillThreadIntern* entry) {
  if (!entry) return;
  CSingleLock lock(&m_lock, TRUE);
  entry->DropUse();
}

CFillThreadIntern* CFillThreadPool::Exchange(CFillThreadIntern* held, int driveKey, int priority) {
  CSingleLock lock(&m_lock, TRUE);
  if (held && held->Matches(driveKey, priority)) return held;
  // Dropped before the search, so a sole holder that changes drive can get the same entry back.
  // GetThread locks m_lock again on this thread, so the lock must be recursive.
  if (held) held->DropUse();
  return GetThread(driveKey, priority);
}

int CFillThreadPool::GetEntryCount() {
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_entries.size());
}
