#include "foundation/config/CApplicationClosingListener.h"

#include <mutex>

namespace {
std::mutex g_listenerLock;
CApplicationClosingListener* g_listener = nullptr;
}  // namespace

void CApplicationClosingListener::NotifyClosing() {
  m_closing = true;
  for (IApplicationClosingListener* listener : GetListeners())
    if (Contains(listener)) listener->OnApplicationClosing();
  m_closing = false;
}

// Locked rather than a plain test of the pointer: singletons are first used
// on worker threads too.
CApplicationClosingListener* GetApplicationClosingListener() {
  std::lock_guard guard(g_listenerLock);
  if (!g_listener) g_listener = new CApplicationClosingListener();
  return g_listener;
}

void DestroyApplicationClosingListener() {
  std::lock_guard guard(g_listenerLock);
  delete g_listener;
  g_listener = nullptr;
}

void LeaveApplicationClosingListener(IApplicationClosingListener* listener) {
  std::lock_guard guard(g_listenerLock);
  if (g_listener) g_listener->RemoveListener(listener);
}
