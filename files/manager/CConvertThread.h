#pragma once
// The file-system manager's conversion worker: a thread named
// "ConvertThread" that runs queued jobs one by one, at most 128 waiting.

#include <atomic>
#include <memory>
#include <mutex>

#include "foundation/threads/CPrioQueuedThread.h"
#include "platform/base/WinTypes.h"

class IConvertJob {
 public:
  virtual ~IConvertJob() = default;
  // The number the queue gave the job, told before it runs, so that its
  // reports name it.
  virtual void SetJobNumber(int /*number*/) {}
  virtual void Run(DWORD value1, DWORD value2, DWORD value3) = 0;
  // Asks a running job to end at its next block; called from another thread.
  virtual void Abort() {}
};

struct ConvertRequest {
  std::shared_ptr<IConvertJob> job;
  DWORD values[3] = {};
  int number = 0;
  bool operator<(const ConvertRequest&) const { return false; }
};

class CConvertThread : public CPrioQueuedThread<ConvertRequest> {
 public:
  static constexpr int MaxQueued = 128;

  CConvertThread() : CPrioQueuedThread<ConvertRequest>("ConvertThread") {}
  ~CConvertThread() override { StopJobs(); }

  // Drops the waiting jobs, asks the running one to end and joins the
  // thread: a job is never frozen in the middle of its work.
  void StopJobs();

  // Takes the job over; its number from 1, 0 for a null job, a stopped
  // worker or a full queue.
  int QueueJob(IConvertJob* job, DWORD value1, DWORD value2, DWORD value3);

 protected:
  void Process(ConvertRequest& request) override;

 private:
  std::atomic<int> m_nextNumber{1};
  std::mutex m_runningLock;
  std::shared_ptr<IConvertJob> m_running;
};
