#pragma once
// The modal loops of a thread (dialogs, message boxes, menus), innermost
// last. A close asked from outside the program (SIGTERM, an update's
// restart) comes while any of them may run; the window that closes ends
// those that run above its own, since nobody will answer them now, and its
// own loop then ends as usual. Before the program has a window that could
// take the close, the loops of its GUI thread are ended from the thread
// that heard of it. Each loop holds a ModalLoop for as long as it runs and
// ends, as cancelled, once Ended() says so.

#include <atomic>

#include "platform/user/UserTypes.h"

namespace lumira::user {

class ModalLoop {
 public:
  // `window` is the dialog or menu owner whose loop this is.
  explicit ModalLoop(HWND window);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  bool Ended() const { return ended_; }

 private:
  friend void EndModalLoopsAbove(HWND window);
  friend void EndModalLoopsOfThread(DWORD threadId);
  friend void RefuseModalLoopsOfThread(DWORD threadId);
  HWND window_;
  DWORD thread_;
  std::atomic<bool> ended_{false};
};

// Ends every modal loop of the calling thread that started after the loop
// of `window`, or every one when `window` runs none.
void EndModalLoopsAbove(HWND window);

// From any thread: ends every modal loop that runs now on `threadId`.
void EndModalLoopsOfThread(DWORD threadId);

// From any thread: ends every modal loop that runs now on `threadId`, and
// every one it starts from now on, at once. For a program that ends before
// it has a window to take the close: a box its start-up opens a moment
// after the close was heard would otherwise wait for an answer nobody will
// give. The mark stays as long as the program runs.
void RefuseModalLoopsOfThread(DWORD threadId);

}  // namespace lumira::user
