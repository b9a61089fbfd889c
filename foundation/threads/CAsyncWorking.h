#pragma once
// A small reference-counted background job, run by priority on one of two
// shared queues: the first served by one "AsyncWorkingThread" worker, the
// second by as many as the machine has cores less one. At most 128 jobs
// may be pending.

#include <memory>
#include <mutex>

#include "foundation/threads/IBkgActivityControlListener.h"
#include "platform/base/WinTypes.h"

class CAsyncWorkingPool;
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
  // Selector 0 is the first queue, any other value the second.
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
  BOOL PostTo(CAsyncWorkingPool* pool, LONG value, DWORD priority);

 private:
  LONG m_nRefCount = 1;
};

// The two queues and the suspension in force; one per process.
class CAsyncWorking::CEnvironment : public IBkgActivityControlListener {
 public:
  CEnvironment();
  ~CEnvironment() override;

  bool OnActivityLevel(int level, DWORD waitMs) override;
  // `waitMs` of -1 waits without limit.
  bool Suspend(DWORD waitMs);
  void Resume();

  // The first queue's worker and the second queue's threads.
  CAsyncWorkingThread* GetWorker() const { return m_worker.get(); }
  CAsyncWorkingPool* GetPool() const { return m_pool.get(); }

 private:
  std::unique_ptr<CAsyncWorkingThread> m_worker;
  std::unique_ptr<CAsyncWorkingPool> m_pool;
  // Suspensions come from the controller's thread, their end also from the
  // window shutdown.
  std::recursive_mutex m_suspendLock;
  // Holds the first worker; the pool holds its threads itself.
  CSuspendAsyncWorkingThread* m_suspendJob = nullptr;
  bool m_poolSuspended = false;
};

// Called once at start-up and at shutdown.
void CreateAsyncEnvironment();
void DestroyAsyncEnvironment();
CAsyncWorking::CEnvironment* GetAsyncEnvironment();
// Lifts a suspension, then waits 1 ms at a time, at most `count` times,
// while jobs are pending.
void WaitForAsyncJobs(int count);
