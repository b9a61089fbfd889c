#pragma once
// The record of one thread: its handle object (signalled when the thread
// ends), exit code, suspend count, priority, full name and message queue.
// Every thread that uses the kernel functions has one: threads made by
// CreateThread from the start, others (the main thread, std::thread) from
// their first call that needs it. The live records form the program's own
// registry of threads, looked up by id.

#include <memory>
#include <string>

#include "platform/kernel/Threads.h"
#include "platform/kernel/WaitableObject.h"

namespace platform {

class MessageQueue;

class ThreadObject : public WaitableObject, public std::enable_shared_from_this<ThreadObject> {
 public:
  explicit ThreadObject(DWORD threadId);
  ~ThreadObject() override;

  // The calling thread's record.
  static std::shared_ptr<ThreadObject> Current();
  // A live thread's record, or null.
  static std::shared_ptr<ThreadObject> Find(DWORD threadId);
  // Starts a thread running `start(parameter)`; held before its first
  // instruction while `suspended`. Null with the last error set on failure.
  static std::shared_ptr<ThreadObject> Start(SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                                             bool suspended);
  // On the calling thread: its exit code once it ends (ExitThread).
  static void SetCurrentExitCode(DWORD exitCode);

  DWORD Id() const { return threadId_; }
  bool IsSignalled(DWORD threadId) const override;
  DWORD ExitCode() const;
  DWORD Suspend();
  DWORD Resume();
  int Priority() const;
  // false for a value that is no THREAD_PRIORITY_*.
  bool SetPriority(int priority);
  void SetName(const std::string& name);
  // Valid until the next SetName.
  const char* Name() const;
  std::shared_ptr<MessageQueue> Queue() const;
  std::shared_ptr<MessageQueue> EnsureQueue();

 private:
  friend struct ThreadStart;
  void Register(DWORD threadId, bool withQueue);
  void Finish(DWORD exitCode);
  void WaitWhileSuspended();

  DWORD threadId_;
  // Guarded by StateLock.
  bool ended_ = false;
  DWORD exitCode_ = STILL_ACTIVE;
  DWORD suspendCount_ = 0;
  bool started_ = false;
  int priority_ = THREAD_PRIORITY_NORMAL;
  std::shared_ptr<MessageQueue> queue_;
  // Guarded by the registry's lock.
  std::string name_;
};

}  // namespace platform
