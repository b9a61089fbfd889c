#pragma once
// Several worker threads that take asynchronous jobs from one shared
// priority queue: the greater priority first, equal ones in the order they
// came. A suspension holds every thread at its next job boundary, so that
// a running job always ends first and no thread takes a new one until the
// suspension is lifted. A stopped pool refuses jobs and drops those queued.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/threads/TAWTMessage.h"
#include "platform/base/WinTypes.h"

class CAsyncWorking;
class CRVTessoThread;

class CAsyncWorkingPool {
 public:
  // Starts `threadCount` (at least one) named threads below normal priority.
  CAsyncWorkingPool(LPCSTR name, int threadCount);
  ~CAsyncWorkingPool();
  CAsyncWorkingPool(const CAsyncWorkingPool&) = delete;
  CAsyncWorkingPool& operator=(const CAsyncWorkingPool&) = delete;

  // The priority is cut to its low 16 bits. False for a null job or a
  // stopped pool.
  BOOL Enqueue(CAsyncWorking* job, LONG value, DWORD priority);
  // True once every thread is held (`waitMs` of -1 waits without limit);
  // the suspension stays in force either way until Resume.
  bool Suspend(DWORD waitMs);
  void Resume();
  // Drops the queued jobs (they are no longer pending) and joins every
  // thread after its running job; the calling thread's windows keep
  // receiving their messages meanwhile.
  void Stop();

  int GetThreadCount() const { return static_cast<int>(m_threads.size()); }
  CRVTessoThread* GetThread(int index) const;
  int GetQueuedCount();
  int GetHeldCount();

 private:
  struct Entry {
    TAWTMessage message;
    ULONGLONG sequence;
  };
  static bool Before(const Entry& a, const Entry& b);
  static UINT ThreadProc(LPVOID parameter);
  void Run();

  std::mutex m_lock;
  // Idle threads wait for a job here, one woken for each job queued (all
  // of them for a suspension or the end).
  std::condition_variable m_work;
  // Suspensions, their end, threads held and ended.
  std::condition_variable m_changed;
  std::vector<Entry> m_queue;
  std::vector<std::unique_ptr<CRVTessoThread>> m_threads;
  // Threads started and not yet ended, and those of them held.
  int m_live = 0;
  int m_held = 0;
  bool m_suspended = false;
  bool m_running = true;
  ULONGLONG m_nextSequence = 0;
};

// How many threads serve the second queue: the machine's cores less one,
// at least one.
int GetAsyncPoolThreadCount();
