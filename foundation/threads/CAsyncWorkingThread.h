#pragma once
// An asynchronous worker: runs each queued job's Execute with its value.

#include "foundation/threads/CPrioQueuedThread.h"
#include "foundation/threads/TAWTMessage.h"

class CAsyncWorkingThread : public CPrioQueuedThread<TAWTMessage> {
 public:
  // Starts the thread, below normal priority.
  CAsyncWorkingThread();
  ~CAsyncWorkingThread() override;

  // The priority is cut to its low 16 bits. False for a null job or a
  // stopped worker.
  BOOL Enqueue(CAsyncWorking* job, LONG value, DWORD priority);

 protected:
  void Process(TAWTMessage& message) override;
  // A job dropped unexecuted is no longer pending.
  void Discard(TAWTMessage& message) override;
};
