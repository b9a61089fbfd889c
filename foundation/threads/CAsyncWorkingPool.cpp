#include "foundation/threads/CAsyncWorkingPool.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "foundation/threads/CAsyncWorking.h"
#include "foundation/threads/CRVTessoThread.h"
#include "foundation/threads/WaitWithMessages.h"
#include "platform/diag/MachineInfo.h"
#include "platform/kernel/Threads.h"

CAsyncWorkingPool::CAsyncWorkingPool(LPCSTR name, int threadCount) {
  threadCount = std::max(threadCount, 1);
  for (int i = 0; i < threadCount; ++i) {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      ++m_live;
    }
    std::unique_ptr<CRVTessoThread> thread(BeginTessoThread(&CAsyncWorkingPool::ThreadProc, this, name));
    if (!thread) {
      std::lock_guard<std::mutex> lock(m_lock);
      --m_live;
      m_changed.notify_all();
      continue;
    }
    thread->SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    m_threads.push_back(std::move(thread));
  }
}

CAsyncWorkingPool::~CAsyncWorkingPool() { Stop(); }

bool CAsyncWorkingPool::Before(const Entry& a, const Entry& b) {
  if (a.message < b.message) return true;
  if (b.message < a.message) return false;
  return a.sequence > b.sequence;
}

BOOL CAsyncWorkingPool::Enqueue(CAsyncWorking* job, LONG value, DWORD priority) {
  if (!job) return FALSE;
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_running || m_threads.empty()) return FALSE;
  m_queue.push_back(Entry{TAWTMessage(static_cast<WORD>(priority & 0xFFFFu), value, job), m_nextSequence++});
  std::push_heap(m_queue.begin(), m_queue.end(), Before);
  // One job wants one thread: waking all of them for each, the idle ones
  // went to sleep again at every job, their switches costing more than
  // the small jobs themselves.
  m_work.notify_one();
  return TRUE;
}

bool CAsyncWorkingPool::Suspend(DWORD waitMs) {
  std::unique_lock<std::mutex> lock(m_lock);
  m_suspended = true;
  m_work.notify_all();
  const auto allHeld = [this] { return m_held >= m_live || !m_running; };
  if (waitMs == INFINITE) {
    m_changed.wait(lock, allHeld);
    return true;
  }
  return m_changed.wait_for(lock, std::chrono::milliseconds(waitMs), allHeld);
}

void CAsyncWorkingPool::Resume() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_suspended = false;
  m_changed.notify_all();
}

void CAsyncWorkingPool::Stop() {
  std::vector<Entry> dropped;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_running = false;
    dropped.swap(m_queue);
    m_work.notify_all();
    m_changed.notify_all();
  }
  for (size_t i = 0; i < dropped.size(); ++i) CAsyncWorking::ForgetPendingJob();
  dropped.clear();
  for (std::unique_ptr<CRVTessoThread>& thread : m_threads) {
    if (thread) WaitKeepingMessagesMoving(thread->m_hThread);
  }
  // The threads have left the queue for good; joined, they may be freed.
  for (std::unique_ptr<CRVTessoThread>& thread : m_threads) {
    if (thread) WaitForSingleObject(thread->m_hThread, INFINITE);
  }
}

CRVTessoThread* CAsyncWorkingPool::GetThread(int index) const {
  return index >= 0 && index < GetThreadCount() ? m_threads[index].get() : nullptr;
}

int CAsyncWorkingPool::GetQueuedCount() {
  std::lock_guard<std::mutex> lock(m_lock);
  return static_cast<int>(m_queue.size());
}

int CAsyncWorkingPool::GetHeldCount() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_held;
}

UINT CAsyncWorkingPool::ThreadProc(LPVOID parameter) {
  static_cast<CAsyncWorkingPool*>(parameter)->Run();
  return 0;
}

void CAsyncWorkingPool::Run() {
  std::unique_lock<std::mutex> lock(m_lock);
  for (;;) {
    if (m_suspended && m_running) {
      ++m_held;
      m_changed.notify_all();
      m_changed.wait(lock, [this] { return !m_suspended || !m_running; });
      --m_held;
      continue;
    }
    if (m_queue.empty()) {
      if (!m_running) break;
      m_work.wait(lock, [this] { return !m_queue.empty() || !m_running || m_suspended; });
      continue;
    }
    std::pop_heap(m_queue.begin(), m_queue.end(), Before);
    TAWTMessage message = std::move(m_queue.back().message);
    m_queue.pop_back();
    lock.unlock();
    if (message.job) message.job->Execute(message.value);
    // The queue's reference on the job ends outside the lock: it may be
    // the last one.
    message = TAWTMessage();
    lock.lock();
  }
  --m_live;
  m_changed.notify_all();
}

int GetAsyncPoolThreadCount() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return std::max(static_cast<int>(info.dwNumberOfProcessors) - 1, 1);
}
