#pragma once
// The keys pressed for one thread, waiting to be read. A key goes to the
// window that has the focus when it is read (the active window when none
// has), not when it was pressed: a key that moves the focus sends the keys
// typed after it to their new window. Its lock is taken after the window
// system's, never before.

#include <deque>
#include <mutex>

#include "platform/kernel/MessageSource.h"
#include "platform/user/UserTypes.h"

namespace lumira::user {

class KeySource : public platform::MessageSource {
 public:
  explicit KeySource(DWORD threadId) : threadId_(threadId) {}
  UINT StatusBits() const override { return QS_KEY; }
  DWORD MillisecondsUntilReady(HWND window, UINT filterMin, UINT filterMax) override;
  bool Generate(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove) override;

  // Any thread. `key.hwnd` is filled in when the key is read.
  void Add(const MSG& key);

 private:
  // The next key as a message for the present focus; false when none
  // passes the filter. Keys that have no window to go to are dropped.
  bool Next(MSG& message, HWND window, UINT filterMin, UINT filterMax, bool remove);

  const DWORD threadId_;
  std::mutex mutex_;
  std::deque<MSG> keys_;
};

}  // namespace lumira::user
