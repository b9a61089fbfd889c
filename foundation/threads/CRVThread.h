#pragma once
// A named worker thread. Every object is listed in one process-wide
// registry from construction to destruction, so that a fault can be
// attributed to a thread by name; the thread itself carries the name too
// (the program's thread list keeps it whole, the kernel sees 15 bytes).
//
// The thread's code runs under its exception handler. A faulted thread
// cannot be resumed or restarted here: whatever the handler answers, the
// process ends after the handler has run.

#include "platform/base/CString.h"
#include "platform/kernel/Synch.h"

class CRVExceptionHandler;
class IRvThreadEnvironment;
struct EXCEPTION_POINTERS;

using AFX_THREADPROC = UINT (*)(LPVOID parameter);

class CRVThread {
 public:
  CRVThread(AFX_THREADPROC function, LPVOID parameter, LPCSTR name);
  virtual ~CRVThread();
  CRVThread(const CRVThread&) = delete;
  CRVThread& operator=(const CRVThread&) = delete;

  // Creation flag CREATE_SUSPENDED leaves the thread held until ResumeThread.
  virtual BOOL Start(CRVExceptionHandler* handler, int priority, UINT stackSize, DWORD creationFlags,
                     LPSECURITY_ATTRIBUTES security, IRvThreadEnvironment* environment);
  virtual UINT ThreadMain() { return 0; }

  DWORD ResumeThread();
  BOOL SetThreadPriority(int priority);
  int GetThreadPriority();

  const CString& GetName() const { return m_strName; }
  // The name of the first registered object running as `threadId`; false
  // when none is.
  static bool FindRegisteredName(DWORD threadId, CString& name);
  // How many registered objects carry this address (tests of the registry).
  static int CountRegistered(const CRVThread* thread);

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;

 protected:
  // Creates the thread running `entry(this)`, prioritised and resumed as
  // Start describes.
  BOOL CreateAndRun(DWORD (*entry)(LPVOID), int priority, UINT stackSize, DWORD creationFlags,
                    LPSECURITY_ATTRIBUTES security);
  // The steps every thread runs on itself before its work: its name, its
  // fault filter and a stack for fault reports.
  void EnterThread();
  static LONG FaultFilter(void* owner, DWORD code, EXCEPTION_POINTERS* pointers);

  CString m_strName;
  CRVExceptionHandler* m_pExceptionHandler = nullptr;
  AFX_THREADPROC m_pfnUserThreadProc = nullptr;
  LPVOID m_pUserParameter = nullptr;
  IRvThreadEnvironment* m_pEnvironment = nullptr;
  AFX_THREADPROC m_pfnThreadProc = nullptr;
  LPVOID m_pThreadParams = nullptr;

 private:
  static DWORD ThreadEntry(LPVOID self);
};
