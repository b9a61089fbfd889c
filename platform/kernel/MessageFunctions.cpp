/*
 * Gives the message functions their plain C form: each checks its arguments, finds the queue of
 * the calling or named thread and leaves the work to MessageQueue. The two MsgWait functions also
 * join that queue to a wait on handles, by passing a QueueInput to the wait engine.
 */
#include "platform/kernel/HandleTable.h"
#include "platform/kernel/MessageQueue.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitEngine.h"
#include "platform/kernel/WaitableObject.h"

namespace {

using platform::MessageQueue;

// Lets the wait engine treat a queue's input as one more thing to wait for. Both overrides call
// the queue's Locked functions, so the state lock must be held when they are asked. It keeps only
// a reference, so the queue must outlive it.
class QueueInput : public platform::WaitInput {
 public:
  QueueInput(MessageQueue& queue, UINT mask, bool available) : queue_(queue), mask_(mask), available_(available) {}
  bool Ready() override { return queue_.HasInputLocked(mask_, available_, nullptr, 0, 0); }
  DWORD SleepLimit() override { return queue_.SleepLimitLocked(mask_, nullptr, 0, 0); }

 private:
  MessageQueue& queue_;
  const UINT mask_;
  const bool available_;
};

}  // namespace

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  // A thread posting to itself gets its queue, as it would by asking for
  // messages.
  auto queue = threadId == GetCurrentThreadId() ? MessageQueue::ForCurrentThread() : MessageQueue::ForThread(threadId);
  // The time of 0 makes Post stamp the message. A thread without a queue and a queue already
  // closed fail alike.
  if (!queue || !queue->Post(MSG{nullptr, message, wParam, lParam, 0, {0, 0}})) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return TRUE;
}

BOOL GetMessage(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  if (!message) {
    SetLastError(ERROR_INVALID_PARAMETER);
    // Neither TRUE nor FALSE: a loop that only tests for nonzero goes on after this error, as
    // FALSE is kept for WM_QUIT.
    return -1;
  }
  return MessageQueue::ForCurrentThread()->Get(*message, window, filterMin, filterMax);
}

BOOL PeekMessage(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!message) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return MessageQueue::ForCurrentThread()->Peek(*message, window, filterMin, filterMax, removeFlags) ? TRUE : FALSE;
}

BOOL WaitMessage() {
  MessageQueue::ForCurrentThread()->WaitForNewInput();
  return TRUE;
}

void PostQuitMessage(int exitCode) { MessageQueue::ForCurrentThread()->PostQuit(exitCode); }

DWORD GetQueueStatus(UINT flags) { return MessageQueue::ForCurrentThread()->Status(flags); }

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask) {
  return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, waitAll ? MWMO_WAITALL : 0);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask,
                                  DWORD flags) {
  // This reference keeps the queue alive for as long as `input` points to it.
  auto queue = MessageQueue::ForCurrentThread();
  QueueInput input(*queue, wakeMask, (flags & MWMO_INPUTAVAILABLE) != 0);
  return platform::WaitEngine::Wait(count, handles, (flags & MWMO_WAITALL) != 0, milliseconds, &input);
}
