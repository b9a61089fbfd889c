#include "foundation/threads/CAsyncWorkingThread.h"

#include "platform/kernel/Threads.h"

CAsyncWorkingThread::CAsyncWorkingThread() : CPrioQueuedThread<TAWTMessage>("AsyncWorkingThread") {
  if (Start() && GetThread()) GetThread()->SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
}

CAsyncWorkingThread::~CAsyncWorkingThread() { Stop(TRUE, TRUE); }

BOOL CAsyncWorkingThread::Enqueue(CAsyncWorking* job, LONG value, DWORD priority) {
  if (!job) return FALSE;
  return Push(TAWTMessage(static_cast<WORD>(priority & 0xFFFFu), value, job));
}

void CAsyncWorkingThread::Process(TAWTMessage& message) {
  if (message.job) message.job->Execute(message.value);
}

void CAsyncWorkingThread::Discard(TAWTMessage&) { CAsyncWorking::ForgetPendingJob(); }
