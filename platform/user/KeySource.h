#pragma once
// The keys pressed for one thread, waiting to be read. A key goes to the
// window that has the focus when it is read (the active window when none
// has), not when it was pressed: a key that moves the focus sends the keys
// typed after it to their new window. Its lock is taken after the window
// system's, never before.
//
// While a thread works through its keys, the key state it reads is the one
// of the key it read last, not of the keyboard now: Shift+F12 typed faster
// than the thread reads still reads Shift as down with F12.

#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/kernel/MessageSource.h"
#include "platform/user/UserTypes.h"

namespace lumira::user {

class KeySource : public platform::MessageSource {
 public:
  explicit KeySource(DWORD threadId) : threadId_(threadId) {}
  UINT StatusBits() const override { return QS_KEY; }
  DWORD MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) override;
  bool Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) override;

  using KeyStates = std::array<BYTE, 256>;

  // Any thread. `key.hwnd` is filled in when the key is read; `after` is the
  // keyboard's state once the key went down or up.
  void Add(const MSG& key);
  void Add(const MSG& key, const KeyStates& after);
  // The state of `virtualKey` as of the key read last, while more keys wait;
  // false when the live state applies (nothing read or nothing waiting).
  bool ReadState(int virtualKey, BYTE& state);
  // A mouse message was read with these modifiers while keys still wait:
  // until the next key is read, Shift and Ctrl read as the message says.
  void FollowModifiers(bool shift, bool control);

 private:
  // The next key as a message for the present focus; false when none
  // passes the filter. Keys that have no window to go to are dropped.
  bool Next(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove);

  const DWORD threadId_;
  std::mutex mutex_;
  struct Entry {
    MSG key;
    std::optional<KeyStates> after;
  };
  std::deque<Entry> keys_;
  // Whether keys_ holds any, readable without the lock.
  std::atomic<bool> waiting_{false};
  std::optional<KeyStates> read_;
};

}  // namespace lumira::user
