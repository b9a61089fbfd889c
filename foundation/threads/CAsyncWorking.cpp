#include "foundation/threads/CAsyncWorking.h"

#include <mutex>

#include "foundation/threads/CAsyncWorkingPool.h"
#include "foundation/threads/CAsyncWorkingThread.h"
#include "foundation/threads/CBkgActivityController.h"
#include "foundation/threads/CSuspendAsyncWorkingThread.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"

namespace {

LONG g_pending = 0;
std::mutex g_environmentMutex;
CAsyncWorking::CEnvironment* g_environment = nullptr;

// Raises the pending count unless it has reached the limit; the check and
// the rise are one step, so racing posters never pass 128 together.
bool ReservePending() {
  LONG current = __atomic_load_n(&g_pending, __ATOMIC_SEQ_CST);
  while (current < CAsyncWorking::kMaxPending) {
    if (InterlockedCompareExchange(&g_pending, current + 1, current) == current) return true;
    current = __atomic_load_n(&g_pending, __ATOMIC_SEQ_CST);
  }
  return false;
}

}  // namespace

BOOL CAsyncWorking::Post(LONG value, DWORD priority, int selector) {
  std::lock_guard<std::mutex> lock(g_environmentMutex);
  if (!g_environment) return FALSE;
  if (selector == 0) return PostTo(g_environment->GetWorker(), value, priority);
  return PostTo(g_environment->GetPool(), value, priority);
}

BOOL CAsyncWorking::PostTo(CAsyncWorkingThread* worker, LONG value, DWORD priority) {
  if (!worker || !ReservePending()) return FALSE;
  if (!worker->Enqueue(this, value, priority)) {
    InterlockedDecrement(&g_pending);
    return FALSE;
  }
  return TRUE;
}

BOOL CAsyncWorking::PostTo(CAsyncWorkingPool* pool, LONG value, DWORD priority) {
  if (!pool || !ReservePending()) return FALSE;
  if (!pool->Enqueue(this, value, priority)) {
    InterlockedDecrement(&g_pending);
    return FALSE;
  }
  return TRUE;
}

LONG CAsyncWorking::AddRef() { return InterlockedIncrement(&m_nRefCount); }

LONG CAsyncWorking::Release() {
  const LONG count = InterlockedDecrement(&m_nRefCount);
  if (count == 0) delete this;
  return count;
}

void CAsyncWorking::Execute(LONG) { InterlockedDecrement(&g_pending); }

LONG CAsyncWorking::GetPendingCount() { return __atomic_load_n(&g_pending, __ATOMIC_SEQ_CST); }

void CAsyncWorking::ForgetPendingJob() { InterlockedDecrement(&g_pending); }

CAsyncWorking::CEnvironment::CEnvironment() {
  m_worker = std::make_unique<CAsyncWorkingThread>();
  m_pool = std::make_unique<CAsyncWorkingPool>("AsyncWorkingThread", GetAsyncPoolThreadCount());
  CBkgActivityController& controller = *CBkgActivityController::GetInstance();
  controller.AddListener(this);
  OnActivityLevel(controller.GetLevel(), 0);
}

CAsyncWorking::CEnvironment::~CEnvironment() {
  CBkgActivityController::GetInstance()->RemoveListener(this);
  Resume();
  m_pool->Stop();
  m_pool.reset();
  if (CRVTessoThread* thread = m_worker->GetThread()) thread->ResumeThread();
  if (m_worker->Stop(TRUE, TRUE)) m_worker.reset();
}

bool CAsyncWorking::CEnvironment::OnActivityLevel(int level, DWORD waitMs) {
  switch (level) {
    case 0:
      return Suspend(waitMs);
    case 1:
    case 2:
      Resume();
      if (m_worker && m_worker->GetThread()) {
        m_worker->GetThread()->SetThreadPriority(level == 1 ? THREAD_PRIORITY_LOWEST : THREAD_PRIORITY_BELOW_NORMAL);
      }
      return true;
    default:
      return true;
  }
}

bool CAsyncWorking::CEnvironment::Suspend(DWORD waitMs) {
  std::lock_guard<std::recursive_mutex> lock(m_suspendLock);
  const ULONGLONG start = GetTickCount64();
  if (!m_suspendJob) m_suspendJob = new CSuspendAsyncWorkingThread(m_worker.get());
  m_poolSuspended = true;
  if (!m_suspendJob->WaitReached(waitMs)) {
    // The pool's threads are held as well, so the whole service pauses.
    m_pool->Suspend(0);
    return false;
  }
  DWORD rest = waitMs;
  if (waitMs != INFINITE) {
    const ULONGLONG spent = GetTickCount64() - start;
    rest = spent >= waitMs ? 0 : static_cast<DWORD>(waitMs - spent);
  }
  return m_pool->Suspend(rest);
}

void CAsyncWorking::CEnvironment::Resume() {
  std::lock_guard<std::recursive_mutex> lock(m_suspendLock);
  if (m_suspendJob) {
    m_suspendJob->Resume();
    m_suspendJob->Release();
    m_suspendJob = nullptr;
  }
  if (m_poolSuspended) {
    m_pool->Resume();
    m_poolSuspended = false;
  }
}

void CreateAsyncEnvironment() {
  // Built outside the lock: its start applies the current level, which may
  // post suspend jobs to its own workers.
  {
    std::lock_guard<std::mutex> lock(g_environmentMutex);
    if (g_environment) return;
  }
  auto* environment = new CAsyncWorking::CEnvironment;
  std::lock_guard<std::mutex> lock(g_environmentMutex);
  if (g_environment) {
    delete environment;
    return;
  }
  g_environment = environment;
}

void DestroyAsyncEnvironment() {
  CAsyncWorking::CEnvironment* environment = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_environmentMutex);
    environment = g_environment;
    g_environment = nullptr;
  }
  delete environment;
}

CAsyncWorking::CEnvironment* GetAsyncEnvironment() {
  std::lock_guard<std::mutex> lock(g_environmentMutex);
  return g_environment;
}

void WaitForAsyncJobs(int count) {
  if (CAsyncWorking::CEnvironment* environment = GetAsyncEnvironment()) environment->Resume();
  for (int i = 0; i < count && CAsyncWorking::GetPendingCount() > 0; ++i) Sleep(1);
}
