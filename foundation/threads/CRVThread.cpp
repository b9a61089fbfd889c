/*
 * Runs each worker under its own object and lists these objects in a process-wide registry guarded
 * by one mutex. Start stores the handler, the environment and the work, then CreateAndRun creates
 * the thread on ThreadEntry. There the thread installs its fault filter, runs the environment's
 * start hook, the work and the end hook in that order, and removes the filter again. Faults reach
 * the handler through FaultFilter.
 */
#include "foundation/threads/CRVThread.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "foundation/threads/CRVExceptionHandler.h"
#include "foundation/threads/IRvThreadEnvironment.h"
#include "platform/diag/Exceptions.h"
#include "platform/kernel/Threads.h"

namespace {

// The registry outlives every static object: thread objects may still be
// destroyed while the program's statics are torn down.
struct Registry {
  std::mutex mutex;
  std::vector<CRVThread*> threads;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

CRVThread::CRVThread(AFX_THREADPROC function, LPVOID parameter, LPCSTR name)
    : m_strName(name ? name : ""), m_pfnThreadProc(function), m_pThreadParams(parameter) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.threads.push_back(this);
}

CRVThread::~CRVThread() {
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = std::find(registry.threads.begin(), registry.threads.end(), this);
    if (it != registry.threads.end()) registry.threads.erase(it);
  }
  if (m_hThread) CloseHandle(m_hThread);
}

BOOL CRVThread::Start(CRVExceptionHandler* handler, int priority, UINT stackSize, DWORD creationFlags,
                      LPSECURITY_ATTRIBUTES security, IRvThreadEnvironment* environment) {
  m_pExceptionHandler = handler;
  m_pEnvironment = environment;
  // A null constructor function leaves m_pfnUserThreadProc as it is; if that is null too,
  // ThreadEntry runs the virtual ThreadMain.
  if (m_pfnThreadProc) m_pfnUserThreadProc = m_pfnThreadProc;
  m_pUserParameter = m_pThreadParams;
  return CreateAndRun(&CRVThread::ThreadEntry, priority, stackSize, creationFlags, security);
}

BOOL CRVThread::CreateAndRun(DWORD (*entry)(LPVOID), int priority, UINT stackSize, DWORD creationFlags,
                             LPSECURITY_ATTRIBUTES security) {
  DWORD id = 0;
  // Created suspended in every case, so that handle, id, name and priority are in place before
  // ThreadEntry runs; the caller's own flag only decides about the resume below.
  HANDLE thread = CreateThread(security, stackSize, entry, this, creationFlags | CREATE_SUSPENDED, &id);
  if (!thread) return FALSE;
  m_hThread = thread;
  m_nThreadID = id;
  // Named before it runs, so that a fault in its first instruction already
  // has a name.
  SetThreadName(id, m_strName.GetString());
  ::SetThreadPriority(thread, priority);
  // Cleared before the resume because ThreadEntry reads it at its end: an object started here is
  // not deleted by its thread unless the flag is set again.
  m_bAutoDelete = FALSE;
  if (!(creationFlags & CREATE_SUSPENDED)) ::ResumeThread(thread);
  return TRUE;
}

// -1 is also the failure value of the system call, so callers can test both cases alike.
DWORD CRVThread::ResumeThread() { return m_hThread ? ::ResumeThread(m_hThread) : static_cast<DWORD>(-1); }

BOOL CRVThread::SetThreadPriority(int priority) { return m_hThread && ::SetThreadPriority(m_hThread, priority); }

int CRVThread::GetThreadPriority() {
  return m_hThread ? ::GetThreadPriority(m_hThread) : THREAD_PRIORITY_ERROR_RETURN;
}

void CRVThread::EnterThread() { platform::SetThreadFaultFilter(&CRVThread::FaultFilter, this); }

LONG CRVThread::FaultFilter(void* owner, DWORD code, EXCEPTION_POINTERS* pointers) {
  auto* self = static_cast<CRVThread*>(owner);
  if (!self->m_pExceptionHandler) return EXCEPTION_CONTINUE_SEARCH;
  return self->m_pExceptionHandler->Filter(code, pointers);
}

DWORD CRVThread::ThreadEntry(LPVOID parameter) {
  auto* self = static_cast<CRVThread*>(parameter);
  // Lives in this frame, so it outlasts the hooks, the work and the filter.
  platform::AltSignalStack faultStack;
  self->EnterThread();
  if (self->m_pEnvironment) self->m_pEnvironment->OnThreadStart();
  // Kept in a local because self may be deleted before the return.
  const UINT exitCode =
      self->m_pfnUserThreadProc ? self->m_pfnUserThreadProc(self->m_pUserParameter) : self->ThreadMain();
  if (self->m_pEnvironment) self->m_pEnvironment->OnThreadEnd();
  // The filter holds self, so it goes before the object can.
  platform::SetThreadFaultFilter(nullptr, nullptr);
  if (self->m_bAutoDelete) delete self;
  return exitCode;
}

bool CRVThread::FindRegisteredName(DWORD threadId, CString& name) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  for (const CRVThread* thread : registry.threads) {
    // An object not yet started has id 0, so a search for 0 must match none.
    if (thread->m_nThreadID == threadId && threadId != 0) {
      name = thread->m_strName;
      return true;
    }
  }
  return false;
}

int CRVThread::CountRegistered(const CRVThread* thread) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return static_cast<int>(std::count(registry.threads.begin(), registry.threads.end(), thread));
}
