/*
 * Runs queued load jobs on one worker thread and keeps a single shared manager. Submit adds a job
 * at the end of the list and signals an event; the worker wakes, takes jobs from that end until
 * the list is empty, then waits again. The list and the current job are guarded by one lock, which
 * is not held while a job runs.
 */
#include "imaging/bitmap/CThreadManager.h"

#include <chrono>

#include "foundation/threads/CRVTessoThread.h"
#include "platform/kernel/Kernel.h"

namespace {

std::mutex g_instanceLock;
CThreadManager* g_instance = nullptr;

}  // namespace

CThreadManager* GetThreadManager() {
  std::lock_guard<std::mutex> hold(g_instanceLock);
  if (!g_instance) g_instance = new CThreadManager;
  return g_instance;
}

void DestroyThreadManager() {
  CThreadManager* instance = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_instanceLock);
    instance = g_instance;
    g_instance = nullptr;
  }
  // Deleted outside the lock because the destructor waits for the worker, and a running job that
  // called GetThreadManager would otherwise block both.
  delete instance;
}

CThreadManager::CThreadManager() {
  m_work = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  // Full loads must never slow the frames or the GUI: the lowest priority
  // the user may set (nice 19).
  m_thread.reset(BeginTessoThread(ThreadProc, this, "ImageLoadJobs", THREAD_PRIORITY_IDLE));
}

CThreadManager::~CThreadManager() {
  // Set before the event, so the woken worker sees it and leaves. A job already running is waited
  // for; queued ones are released without being run.
  m_stop = true;
  if (m_work) SetEvent(m_work);
  if (m_thread) WaitForSingleObject(m_thread->m_hThread, INFINITE);
  m_thread.reset();
  std::lock_guard<std::timed_mutex> hold(m_lock);
  if (m_current) m_current->Release(), m_current = nullptr;
  for (IZTThreadAction* job : m_jobs)
    if (job) job->Release();
  m_jobs.clear();
  if (m_work) CloseHandle(m_work);
}

bool CThreadManager::Submit(IZTThreadAction* job) {
  if (!job) return false;
  std::unique_lock<std::timed_mutex> hold(m_lock, std::defer_lock);
  if (!hold.try_lock_for(std::chrono::milliseconds(kLockTimeoutMs))) return false;
  const void* key = job->GetKey();
  for (IZTThreadAction*& queued : m_jobs) {
    if (queued && (!queued->IsValid() || queued->GetKey() == key)) {
      queued->Release();
      // Dropped jobs leave an empty slot, which TakeNext skips and GetQueuedCount does not count.
      queued = nullptr;
    }
  }
  // The worker releases m_current under this same lock, so the job cannot be deleted during the
  // call.
  if (m_current && m_current->GetKey() == key) m_current->Cancel(1);
  job->AddRef();
  m_jobs.push_back(job);
  hold.unlock();
  SetEvent(m_work);
  return true;
}

size_t CThreadManager::GetQueuedCount() {
  std::lock_guard<std::timed_mutex> hold(m_lock);
  size_t count = 0;
  for (IZTThreadAction* job : m_jobs) count += job ? 1 : 0;
  return count;
}

UINT CThreadManager::ThreadProc(LPVOID self) {
  static_cast<CThreadManager*>(self)->Work();
  return 0;
}

IZTThreadAction* CThreadManager::TakeNext() {
  std::unique_lock<std::timed_mutex> hold(m_lock, std::defer_lock);
  if (!hold.try_lock_for(std::chrono::milliseconds(kLockTimeoutMs))) return nullptr;
  IZTThreadAction* job = nullptr;
  while (!job && !m_jobs.empty()) {
    job = m_jobs.back();
    m_jobs.pop_back();
  }
  // The list's reference becomes the current job's.
  m_current = job;
  return job;
}

void CThreadManager::Work() {
  while (!m_stop) {
    WaitForSingleObject(m_work, INFINITE);
    if (m_stop) break;
    // The event resets itself and several signals may merge into one, so each wake-up has to empty
    // the whole list.
    for (;;) {
      {
        std::lock_guard<std::timed_mutex> hold(m_lock);
        if (m_jobs.empty()) break;
      }
      IZTThreadAction* job = TakeNext();
      if (job && job->IsValid()) job->Run();
      {
        std::unique_lock<std::timed_mutex> hold(m_lock, std::defer_lock);
        if (hold.try_lock_for(std::chrono::milliseconds(kLockTimeoutMs))) {
          if (m_current) m_current->Release();
          m_current = nullptr;
        }
      }
      if (m_stop) break;
    }
  }
}
