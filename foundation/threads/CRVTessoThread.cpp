#include "foundation/threads/CRVTessoThread.h"

#include "foundation/crash/CTessoCrashGuard.h"

CRVTessoThread::CRVTessoThread(AFX_THREADPROC function, LPVOID parameter, LPCSTR name)
    : CRVThread(function, parameter, name), m_environment(FALSE, FALSE) {}

BOOL CRVTessoThread::Start(CRVExceptionHandler* handler, int priority, UINT stackSize, DWORD creationFlags,
                           LPSECURITY_ATTRIBUTES security, IRvThreadEnvironment* environment) {
  if (!handler) handler = GetCrashGuard();
  if (!environment) environment = &m_environment;
  return CRVThread::Start(handler, priority, stackSize, creationFlags, security, environment);
}

CRVTessoThread* BeginTessoThread(AFX_THREADPROC function, LPVOID parameter, LPCSTR name, int priority,
                                 UINT stackSize, DWORD creationFlags, LPSECURITY_ATTRIBUTES security,
                                 CRVExceptionHandler* handler, IRvThreadEnvironment* environment) {
  auto* thread = new CRVTessoThread(function, parameter, name);
  if (!thread->Start(handler, priority, stackSize, creationFlags, security, environment)) {
    delete thread;
    return nullptr;
  }
  return thread;
}
