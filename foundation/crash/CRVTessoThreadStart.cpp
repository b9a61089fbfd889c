// The named thread's start, where the crash guard becomes its default
// exception handler; kept with the guard so that the threads need not know it.

#include "foundation/crash/CTessoCrashGuard.h"
#include "foundation/threads/CRVTessoThread.h"

BOOL CRVTessoThread::Start(CRVExceptionHandler* handler, int priority, UINT stackSize, DWORD creationFlags,
                           LPSECURITY_ATTRIBUTES security, IRvThreadEnvironment* environment) {
  if (!handler) handler = GetCrashGuard();
  if (!environment) environment = &m_environment;
  return CRVThread::Start(handler, priority, stackSize, creationFlags, security, environment);
}
