#pragma once
// The message queue of one thread. Any thread may post to it or send a call
// to be run on it; only the owning thread retrieves. The window system
// builds on it: PostMessage posts a MSG with its HWND, SendMessage to a
// window of another thread is Send with a call of the window procedure,
// timers and painting are MessageSources, input is posted with its QS_ bit.
//
// The queue's state is guarded by WaitableObject::StateLock, so that
// MsgWaitForMultipleObjects sees objects and input in one atomic check.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/kernel/Messages.h"

namespace platform {

class MessageSource;

class MessageQueue {
 public:
  // Whether a message for `messageWindow` passes the window filter `filter`
  // of GetMessage/PeekMessage; the window system extends it to child windows.
  using WindowMatch = bool (*)(HWND messageWindow, HWND filter);

  explicit MessageQueue(DWORD threadId);
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  // The calling thread's queue, made on first use.
  static std::shared_ptr<MessageQueue> ForCurrentThread();
  // The queue of a live thread, or null when it has none.
  static std::shared_ptr<MessageQueue> ForThread(DWORD threadId);
  static void SetWindowMatch(WindowMatch match);

  DWORD ThreadId() const { return threadId_; }

  // Any thread. Appends a message; a time of 0 is replaced by GetTickCount().
  // `statusBit` is the QS_ class the message counts as (input is posted as
  // QS_KEY, QS_MOUSEMOVE, QS_MOUSEBUTTON). False once the thread has ended.
  bool Post(const MSG& message, UINT statusBit = QS_POSTMESSAGE);
  // Any thread. Whether posted messages of the QS_ kinds wait unread.
  bool HoldsPosted(UINT kinds);
  void PostQuit(int exitCode);
  // Any thread. Runs `call` on the owning thread (at once when that is the
  // calling thread) and returns when it has run. While waiting, calls sent to
  // the calling thread are run, so two threads sending to each other do not
  // lock up. False when the owning thread ended before running it.
  bool Send(std::function<void()> call);
  // Any thread. Queues `call` with the sent calls of the owning thread (in
  // order with them, ahead of posted messages) and returns at once; at once
  // when that is the calling thread. False once the thread has ended.
  bool SendWithoutWaiting(std::function<void()> call);

  // Owning thread only.
  bool Peek(MSG& message, HWND window, UINT filterMin, UINT filterMax, UINT flags);
  // TRUE for a message, FALSE for WM_QUIT; waits until one passes the filter.
  BOOL Get(MSG& message, HWND window, UINT filterMin, UINT filterMax);
  // Waits until something arrives that was not there at the last look.
  void WaitForNewInput();
  // Runs the calls sent to this thread; true when there was one.
  bool RunSentCalls();
  // HIWORD: the QS_ kinds in the queue now; LOWORD: those that arrived since
  // the last GetQueueStatus, GetMessage or PeekMessage.
  DWORD Status(UINT flags);
  void AddSource(std::shared_ptr<MessageSource> source);
  void RemoveSource(const MessageSource* source);
  // Called on the reading thread, without the state lock, for each mouse
  // message read from a queue (`taken` when it leaves it): the window layer
  // gives the message its place in its window as the window stands now,
  // and for a message taken keeps the key state that reading code sees in
  // step with it (set once, from above).
  using MouseMessageRead = void (*)(MSG& message, bool taken);
  static void SetMouseMessageRead(MouseMessageRead hook);

  // After a source's state changed from another thread (a timer was set).
  static void Wake();
  // The same for a thread that holds no lock of the window system (a
  // watcher of a connection): the wake-up cannot fall between a waiter's
  // look at its sources and its sleep, which would leave it asleep with the
  // change unseen until something else woke it.
  static void WakeFromOutside();

  // With WaitableObject::StateLock held: whether input of `mask` arrived
  // since the last look (any input of `mask` with `available`), and how long
  // a waiter may sleep before a source comes due.
  bool HasInputLocked(UINT mask, bool available, HWND window, UINT filterMin, UINT filterMax);
  DWORD SleepLimitLocked(UINT mask, HWND window, UINT filterMin, UINT filterMax);

  // The owning thread has ended: posts fail and pending sends return false.
  void Close();

 private:
  struct Entry {
    MSG message;
    UINT statusBit;
  };
  struct SentCall;

  UINT CurrentBitsLocked();
  // Takes (or, without `remove`, shows) the first posted message of `kinds`
  // that passes the filter.
  bool TakePosted(MSG& message, HWND window, UINT filterMin, UINT filterMax, UINT kinds, bool remove);
  // Appends a call for the owning thread; null once the thread has ended.
  std::shared_ptr<SentCall> Enqueue(std::function<void()> call);

  const DWORD threadId_;
  bool closed_ = false;
  std::deque<Entry> posted_;
  // Messages posted so far: a look shows whether a source posted meanwhile.
  uint64_t posts_ = 0;
  std::deque<std::shared_ptr<SentCall>> sent_;
  bool quitPending_ = false;
  int quitCode_ = 0;
  UINT changedBits_ = 0;
  std::vector<std::shared_ptr<MessageSource>> sources_;
  // The source that made the last message taken: it is asked after the
  // next one, so that one always ready (a window that keeps repainting, a
  // timer whose handler outlasts its period) cannot starve the other.
  const MessageSource* lastSource_ = nullptr;
};

}  // namespace platform
