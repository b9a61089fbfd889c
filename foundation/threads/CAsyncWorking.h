#pragma once
// A small reference-counted background job, run on one of two shared
// "AsyncWorkingThread" workers by priority. At most 128 jobs may be pending.

#include <memory>
#include <mutex>

#include "foundation/threads/IBkgActivityControlListener.h"
#include "platform/base/WinTypes.h"

class CAsyncWorkingThread;
class CSuspendAsyncWorkingThread;

class CAsyncWorking {
 public:
  static constexpr LONG kMaxPending = 128;

  CAsyncWorking() = default;
  CAsyncWorking(const CAsyncWorking&) = delete;
  CAsyncWorking& operator=(const CAsyncWorking&) = delete;

  // False when the service does not exist, the worker is missing or
  // stopped, or 128 jobs are pending; the caller keeps its job then.
  // Selector 0 is worker 0, any other value worker 1.
  virtual BOOL Post(LONG value, DWORD priority, int selector);
  virtual LONG AddRef();
  virtual LONG Release();
  // The work; every override calls this base when done.
  virtual void Execute(LONG value);

  static LONG GetPendingCount();
  // A posted job left its queue without running.
  static void ForgetPendingJob();

  class CEnvironment;

 protected:
  virtual ~CAsyncWorking() = default;
  BOOL PostTo(CAsyncWorkingThread* worker, LONG value, DWORD priority);

 private:
  LONG m_nRefCount = 1;
};

// The two workers and the suspension in force; one per process.
class CAsyncWorking::CEnvironment : public IBkgActivityControlListener {
 public:
  CEnvironment();
  ~CEnvironment() override;

  bool OnActivityLevel(int level, DWORD waitMs) override;
  // `waitMs` of -1 waits without limit.
  bool Suspend(DWORD waitMs);
  void Resume();

  CAsyncWorkingThread* GetWorker(int selector) const;

 private:
  std::unique_ptr<CAsyncWorkingThread> m_workers[2];
  // Suspensions come from the controller's thread, their end also from the
  // window shutdown.
  std::recursive_mutex m_suspendLock;
  CSuspendAsyncWorkingThread* m_suspendJobs[2] = {nullptr, nullptr};
};

// Called once at start-up and at shutdown.
void CreateAsyncEnvironment();
void DestroyAsyncEnvironment();
CAsyncWorking::CEnvironment* GetAsyncEnvironment();
// Lifts a suspension, then waits 1 ms at a time, at most `count` times,
// while jobs are pending.
void WaitForAsyncJobs(int count);
