#pragma once
// The named thread the subsystems start: the crash guard is its default
// exception handler and its own environment its default environment.

#include "foundation/threads/CRVTessoThreadEnvironment.h"
#include "foundation/threads/CRVThread.h"

class CRVTessoThread : public CRVThread {
 public:
  CRVTessoThread(AFX_THREADPROC function, LPVOID parameter, LPCSTR name);

  BOOL Start(CRVExceptionHandler* handler, int priority, UINT stackSize, DWORD creationFlags,
             LPSECURITY_ATTRIBUTES security, IRvThreadEnvironment* environment) override;

  CRVTessoThreadEnvironment& GetEnvironment() { return m_environment; }

 private:
  CRVTessoThreadEnvironment m_environment;
};

// Starts a named thread; null when it cannot be created. The caller owns
// the object and deletes it after the thread has ended.
CRVTessoThread* BeginTessoThread(AFX_THREADPROC function, LPVOID parameter, LPCSTR name, int priority = 0,
                                 UINT stackSize = 0, DWORD creationFlags = 0,
                                 LPSECURITY_ATTRIBUTES security = nullptr, CRVExceptionHandler* handler = nullptr,
                                 IRvThreadEnvironment* environment = nullptr);
