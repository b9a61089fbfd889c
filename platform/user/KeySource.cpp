#include "platform/user/KeySource.h"

#include "platform/kernel/MessageQueue.h"
#include "platform/user/WindowSystem.h"

namespace lumira::user {

void KeySource::Add(const MSG& key) {
  {
    std::lock_guard lock(mutex_);
    keys_.push_back(key);
  }
  platform::MessageQueue::Wake();
}

bool KeySource::Next(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  auto& system = WindowSystem::Instance();
  std::lock_guard systemLock(system.Mutex());
  std::lock_guard lock(mutex_);
  if (keys_.empty()) return false;
  const WindowSystem::ThreadState& state = system.Thread(threadId_);
  HWND target = state.focus && system.Find(state.focus) ? state.focus : state.active;
  if (!target || !system.Find(target)) {
    keys_.clear();
    return false;
  }
  MSG key = keys_.front();
  key.hwnd = target;
  if ((filterMin || filterMax) && (key.message < filterMin || key.message > filterMax)) return false;
  if (window == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return false;  // thread messages only
  if (window && !system.IsSelfOrDescendant(target, window)) return false;
  message = key;
  if (remove) keys_.pop_front();
  return true;
}

DWORD KeySource::MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) {
  MSG message;
  return Next(message, window, filterMin, filterMax, false) ? 0 : INFINITE;
}

bool KeySource::Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  return Next(message, window, filterMin, filterMax, remove);
}

}  // namespace lumira::user
