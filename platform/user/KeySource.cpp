/*
 * Queues one thread's key and text messages and picks their window only when they are read. Both
 * Add overloads append under the lock and then wake the queue. Generate and MillisecondsUntilReady
 * share Next, the first with the caller's remove flag, the second as a peek. Removing a key puts
 * its keyboard snapshot in read_, which ReadState answers from until the queue drains and
 * FollowModifiers adjusts for mouse messages.
 */
#include "platform/user/KeySource.h"

#include <algorithm>

#include "platform/kernel/MessageQueue.h"
#include "platform/user/WindowSystem.h"

namespace lumira::user {

void KeySource::Add(const MSG& key) {
  {
    std::lock_guard lock(mutex_);
    // An entry without a snapshot leaves read_ as the key before it set it, as long as more
    // entries wait.
    keys_.push_back(Entry{key, std::nullopt});
    waiting_ = true;
  }
  platform::MessageQueue::Wake();
}

void KeySource::Add(const MSG& key, const KeyStates& after) {
  {
    std::lock_guard lock(mutex_);
    keys_.push_back(Entry{key, after});
    waiting_ = true;
  }
  platform::MessageQueue::Wake();
}

bool KeySource::ReadState(int virtualKey, BYTE& state) {
  std::lock_guard lock(mutex_);
  if (!read_) return false;
  state = (*read_)[static_cast<size_t>(virtualKey & 0xFF)];
  return true;
}

void KeySource::FollowModifiers(bool shift, bool control) {
  // With no key waiting, the live state is the one of the message: the
  // usual case, so a mouse move costs no lock here.
  if (!waiting_) return;
  auto& system = WindowSystem::Instance();
  std::lock_guard systemLock(system.Mutex());
  std::lock_guard lock(mutex_);
  // The test above ran without the lock, so the last key may have been read since.
  if (keys_.empty()) return;
  KeyStates states{};
  if (read_)
    states = *read_;
  else
    std::copy(system.KeyState(), system.KeyState() + states.size(), states.begin());
  const auto set = [&states](int generic, int left, int right, bool down) {
    BYTE& both = states[static_cast<size_t>(generic)];
    // If the generic key already agrees, the sides stay untouched: right Shift held is not turned
    // into left Shift.
    if (down == ((both & 0x80) != 0)) return;
    both = static_cast<BYTE>(down ? (both | 0x80) : (both & ~0x80));
    if (down) {
      states[static_cast<size_t>(left)] |= 0x80;
    } else {
      // Only the down bit goes; the toggle bit stays, so 0x81 becomes 0x01.
      states[static_cast<size_t>(left)] &= static_cast<BYTE>(~0x80);
      states[static_cast<size_t>(right)] &= static_cast<BYTE>(~0x80);
    }
  };
  set(VK_SHIFT, VK_LSHIFT, VK_RSHIFT, shift);
  set(VK_CONTROL, VK_LCONTROL, VK_RCONTROL, control);
  read_ = states;
}

bool KeySource::Next(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  auto& system = WindowSystem::Instance();
  std::lock_guard systemLock(system.Mutex());
  std::lock_guard lock(mutex_);
  if (keys_.empty()) return false;
  // Input shared with another thread may rest on one of its windows; this
  // thread's keys go only to a window of its own.
  const WindowSystem::ThreadState& state = system.InputState(threadId_);
  const auto own = [&](HWND handle) {
    Window* w = handle ? system.Find(handle) : nullptr;
    return w && w->threadId == threadId_;
  };
  HWND target = own(state.focus) ? state.focus : own(state.active) ? state.active : nullptr;
  if (!target || !system.Find(target)) {
    // This happens on a peek too, so MillisecondsUntilReady can also empty the queue.
    keys_.clear();
    waiting_ = false;
    read_.reset();
    return false;
  }
  MSG key = keys_.front().key;
  key.hwnd = target;
  // Only the front key is tested, which keeps the order: a filter for WM_CHAR finds nothing while
  // a WM_KEYDOWN is in front. Two zero limits mean no filter.
  if ((filterMin || filterMax) && (key.message < filterMin || key.message > filterMax)) return false;
  if (window == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return false;  // thread messages only
  if (window && !system.IsSelfOrDescendant(target, window)) return false;
  message = key;
  if (remove) {
    if (keys_.front().after) read_ = keys_.front().after;
    keys_.pop_front();
    waiting_ = !keys_.empty();
    // With nothing left to read, the keyboard's live state is the thread's.
    if (keys_.empty()) read_.reset();
  }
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
