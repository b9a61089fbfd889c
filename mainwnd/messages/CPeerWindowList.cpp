/*
 * Keeps a small, duplicate-free list of windows and answers by linear search. Add checks the
 * handle and its process before looking for a duplicate and then for room, so a window already
 * listed reports kKnown even when the list is full.
 */
#include "mainwnd/messages/CPeerWindowList.h"

#include <algorithm>

#include "platform/kernel/Threads.h"
#include "platform/user/User.h"

CPeerWindowList::AddResult CPeerWindowList::Add(HWND window, WPARAM word) {
  if (!window || !IsWindow(window)) return AddResult::kRefused;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return AddResult::kRefused;
  if (Contains(window)) return AddResult::kKnown;
  if (m_peers.size() >= kMaxPeers) return AddResult::kFull;
  m_peers.push_back(Peer{window, word});
  return AddResult::kAdded;
}

bool CPeerWindowList::Remove(HWND window) {
  const auto found =
      std::find_if(m_peers.begin(), m_peers.end(), [window](const Peer& p) { return p.window == window; });
  if (found == m_peers.end()) return false;
  m_peers.erase(found);
  return true;
}

bool CPeerWindowList::Contains(HWND window) const {
  return window && std::any_of(m_peers.begin(), m_peers.end(), [window](const Peer& p) { return p.window == window; });
}

bool CPeerWindowList::IsListedThread(DWORD thread) const {
  if (!thread) return false;
  return std::any_of(m_peers.begin(), m_peers.end(), [thread](const Peer& p) {
    // A peer may have been destroyed without Remove, so the handle is tested before its thread is
    // compared.
    return IsWindow(p.window) && GetWindowThreadProcessId(p.window, nullptr) == thread;
  });
}
