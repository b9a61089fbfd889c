#pragma once
// The file-system manager's conversion worker: a thread named
// "ConvertThread" that runs queued jobs one by one, at most 128 waiting.

#include <atomic>
#include <memory>

#include "foundation/threads/CPrioQueuedThread.h"
#include "platform/base/WinTypes.h"

class IConvertJob {
 public:
  virtual ~IConvertJob() = default;
  // The number the queue gave the job, told before it runs, so that its
  // reports name it.
  virtual void SetJobNumber(int /*number*/) {}
  virtual void Run(DWORD value1, DWORD value2, DWORD value3) = 0;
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
  ~CConvertThread() override { Stop(TRUE, TRUE); }

  // Takes the job over; its number from 1, 0 for a null job, a stopped
  // worker or a full queue.
  int QueueJob(IConvertJob* job, DWORD value1, DWORD value2, DWORD value3);

 protected:
  void Process(ConvertRequest& request) override;

 private:
  std::atomic<int> m_nextNumber{1};
};
