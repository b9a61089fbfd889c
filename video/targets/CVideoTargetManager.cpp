/*
 * Keeps the list of output windows and runs the frame distribution over it: one active target
 * renders, the others get its picture. All access to the list goes through one recursive lock.
 * Walks that call into targets take it through TryLock and must test ownership before touching the
 * list.
 */
#include "video/targets/CVideoTargetManager.h"

#include <algorithm>

CVideoTargetManager* CVideoTargetManager::GetInstance() {
  // Never deleted: targets may still leave it while the process ends.
  static CVideoTargetManager* instance = new CVideoTargetManager;
  return instance;
}

// The lock is built unlocked and then tried, so the result may not own it. The caller keeps the
// returned object alive for as long as it uses the list.
std::unique_lock<std::recursive_timed_mutex> CVideoTargetManager::TryLock() {
  std::unique_lock<std::recursive_timed_mutex> hold(m_lock, std::defer_lock);
  (void)hold.try_lock_for(m_timeout);
  return hold;
}

void CVideoTargetManager::Register(IVideoTarget* target) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  m_targets.push_back(target);
}

void CVideoTargetManager::Unregister(IVideoTarget* target) {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  // A target that is not in the list is ignored.
  const auto found = std::find(m_targets.begin(), m_targets.end(), target);
  if (found != m_targets.end()) m_targets.erase(found);
}

size_t CVideoTargetManager::GetCount() {
  std::lock_guard<std::recursive_timed_mutex> hold(m_lock);
  return m_targets.size();
}

bool CVideoTargetManager::AnyTargetActive() {
  const auto hold = TryLock();
  // A time-out reads the same as no active target.
  if (!hold.owns_lock()) return false;
  for (IVideoTarget* target : m_targets)
    if (target->IsActive()) return true;
  return false;
}

void CVideoTargetManager::RenderToTargets(CVideoEngine& engine) {
  const auto hold = TryLock();
  if (!hold.owns_lock()) return;
  // Starting at 0 with >= lets priority 0 render and shuts out negative ones such as the base's
  // -1. Among equals the last registered wins: priorities 0, 2, 2 pick the third target.
  IVideoTarget* renderer = nullptr;
  int best = 0;
  // The lock is recursive, so a target called here on the same thread gets through it; it must not
  // register or remove targets then, as that would invalidate the loop's iterators.
  for (IVideoTarget* target : m_targets) {
    if (!target->IsActive()) continue;
    const int priority = target->GetPriority();
    if (priority >= best) best = priority, renderer = target;
  }
  // A zero answer from the renderer means there is no frame to copy, so the others keep what they
  // show.
  if (!renderer || !renderer->RenderFrame(&engine)) return;
  // Asked again: a target may have gone inactive while the frame rendered.
  for (IVideoTarget* target : m_targets)
    if (target != renderer && target->IsActive()) renderer->PassFrameTo(target);
}

void CVideoTargetManager::RepaintAll() {
  const auto hold = TryLock();
  if (!hold.owns_lock()) return;
  for (IVideoTarget* target : m_targets) target->Repaint();
}

HWND CVideoTargetManager::GetPrimaryWindow() {
  const auto hold = TryLock();
  if (!hold.owns_lock()) return nullptr;
  HWND window = nullptr;
  int best = 0;
  for (IVideoTarget* target : m_targets) {
    if (!target->IsActive()) continue;
    const int priority = target->GetPriority();
    if (priority < best) continue;
    // `best` rises only together with a window: an active target of priority 5 without one does
    // not hide a target of priority 2 that has one.
    if (HWND own = target->GetWindow()) window = own, best = priority;
  }
  return window;
}
