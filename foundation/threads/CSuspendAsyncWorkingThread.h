#pragma once
// A job that holds its worker: once it runs, the worker blocks until Resume.

#include "foundation/threads/CAsyncWorking.h"
#include "platform/base/WinTypes.h"

class CSuspendAsyncWorkingThread : public CAsyncWorking {
 public:
  // Posts itself at the top of the worker's queue.
  explicit CSuspendAsyncWorkingThread(CAsyncWorkingThread* worker);

  void Execute(LONG value) override;
  // `waitMs` of -1 waits without limit.
  bool WaitReached(DWORD waitMs);
  void Resume();

 protected:
  ~CSuspendAsyncWorkingThread() override;

 private:
  HANDLE m_hReached = nullptr;
  HANDLE m_hResume = nullptr;
};
