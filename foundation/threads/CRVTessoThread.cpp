#include "foundation/threads/CRVTessoThread.h"

CRVTessoThread::CRVTessoThread(AFX_THREADPROC function, LPVOID parameter, LPCSTR name)
    : CRVThread(function, parameter, name), m_environment(FALSE, FALSE) {}

// Start is defined beside the crash guard (foundation/crash), its default handler.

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
