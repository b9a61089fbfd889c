#pragma once
// One entry of the fill thread pool: the queue of jobs, the thread that
// empties it in posting order, the priority it serves, the drive of its last
// holder and how many handles hold it.
//
// Use count, drive key and priority change only under the pool's lock. An
// entry ends only with its pool: it stops its thread cooperatively (a stop
// message behind the queued jobs, then a join) before the queue is freed.
// A job that cannot run any more is failed at once, never left waiting.

#include <memory>
#include <mutex>

#include "browser/audio/FillMessage.h"
#include "foundation/threads/CMsgQueue.h"

class CRVTessoThread;

class CFillThreadIntern : public CMsgQueue {
 public:
  static constexpr UINT kInitialCapacity = 128;
  static constexpr const char* kHighName = "Hi prio fill";
  static constexpr const char* kLowName = "Lo prio fill";

  // Starts the thread and returns once it runs; without a thread the entry
  // fails every job posted to it.
  explicit CFillThreadIntern(int priority);
  ~CFillThreadIntern() override;

  // An idle entry matches every request.
  BOOL Matches(int driveKey, int priority) const;
  void AddUse(int driveKey);
  void DropUse();
  // An idle entry taken for another priority: its thread takes that
  // priority and name, so that a high-priority read never runs low.
  void TakePriority(int priority);

  // Queues a job; FALSE when it was failed instead (no thread, the entry is
  // ending, or a stop message that only the pool may send).
  BOOL PostJob(const FillMessage& message);

  BOOL HasThread() const { return m_thread != nullptr; }
  DWORD GetThreadId() const;
  HANDLE GetThreadHandle() const;
  int GetPriority() const { return m_priority; }
  int GetUseCount() const { return m_useCount; }
  int GetDriveKey() const { return m_driveKey; }

 private:
  static UINT ThreadProc(LPVOID parameter);
  void RunJobs();
  void Stop();

  std::unique_ptr<CRVTessoThread> m_thread;
  int m_priority;
  int m_useCount = 0;
  int m_driveKey = -1;
  std::mutex m_postLock;
  bool m_stopping = false;
};
