#pragma once
// A named worker thread that takes messages from a priority queue and
// processes them one by one. T orders by operator< (greater first); equal
// messages leave in the order they came.
//
// A stopped queue refuses further messages, so that nothing waits in it
// that will never run. Destruction stops and joins the thread before the
// queue's state is freed; a derived class stops it in its own destructor,
// before its Process is gone.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/threads/CRVTessoThread.h"
#include "foundation/threads/WaitWithMessages.h"
#include "platform/kernel/Synch.h"

template <typename T>
class CPrioQueuedThread {
 public:
  explicit CPrioQueuedThread(LPCSTR name) : m_strName(name ? name : "") {
    InitializeCriticalSection(&m_lock);
    m_hWork = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_hDone = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_hReleased = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  }

  virtual ~CPrioQueuedThread() {
    Stop(TRUE, TRUE);
    CloseHandle(m_hWork);
    CloseHandle(m_hDone);
    CloseHandle(m_hReleased);
    m_hWork = m_hDone = m_hReleased = nullptr;
    for (Entry& entry : m_queue) Discard(entry.message);
    m_queue.clear();
    DeleteCriticalSection(&m_lock);
  }

  CPrioQueuedThread(const CPrioQueuedThread&) = delete;
  CPrioQueuedThread& operator=(const CPrioQueuedThread&) = delete;

  BOOL Start() {
    EnterCriticalSection(&m_lock);
    BOOL started = TRUE;
    if (!m_pThread && m_bRunning) {
      m_pThread.reset(BeginTessoThread(&CPrioQueuedThread::ThreadProc, this, m_strName.GetString()));
      started = m_pThread != nullptr;
    }
    LeaveCriticalSection(&m_lock);
    return started;
  }

  // False once the queue has been stopped.
  BOOL Push(T message) {
    EnterCriticalSection(&m_lock);
    if (!m_bRunning) {
      LeaveCriticalSection(&m_lock);
      return FALSE;
    }
    m_queue.push_back(Entry{std::move(message), m_nextSequence++});
    std::push_heap(m_queue.begin(), m_queue.end(), Before);
    SetEvent(m_hWork);
    LeaveCriticalSection(&m_lock);
    return TRUE;
  }

  // With `discard`, queued messages are dropped (Discard) instead of run.
  // With `wait`, returns once the thread has ended; the calling thread's
  // windows keep receiving their messages meanwhile.
  BOOL Stop(BOOL wait, BOOL discard) {
    EnterCriticalSection(&m_lock);
    m_bRunning = FALSE;
    std::vector<Entry> dropped;
    if (discard) dropped.swap(m_queue);
    const bool hasThread = m_hWork && m_pThread;
    if (hasThread) SetEvent(m_hWork);
    LeaveCriticalSection(&m_lock);
    for (Entry& entry : dropped) Discard(entry.message);
    if (!hasThread || !wait) return TRUE;
    const DWORD result = WaitKeepingMessagesMoving(m_hDone);
    // The thread has left the queue; joining it lets the caller free the
    // queue at once. Two threads may stop the queue together: the first one
    // here takes the thread and joins it, the other waits until it is
    // released, so that neither touches a thread the other has freed.
    EnterCriticalSection(&m_lock);
    std::unique_ptr<CRVTessoThread> thread = std::move(m_pThread);
    LeaveCriticalSection(&m_lock);
    if (thread) {
      WaitForSingleObject(thread->m_hThread, INFINITE);
      thread.reset();
      SetEvent(m_hReleased);
    } else {
      WaitKeepingMessagesMoving(m_hReleased);
    }
    return result == WAIT_OBJECT_0;
  }

  CRVTessoThread* GetThread() const { return m_pThread.get(); }
  int GetQueuedCount() {
    EnterCriticalSection(&m_lock);
    const int count = static_cast<int>(m_queue.size());
    LeaveCriticalSection(&m_lock);
    return count;
  }

 protected:
  virtual void Process(T& message) = 0;
  virtual void OnThreadBegin() {}
  virtual void OnThreadEnd() {
    EnterCriticalSection(&m_lock);
    SetEvent(m_hDone);
    LeaveCriticalSection(&m_lock);
  }
  // A message leaves the queue without being processed.
  virtual void Discard(T&) {}

 private:
  struct Entry {
    T message;
    ULONGLONG sequence;
  };

  // Heap order: the greater message first, then the earlier one.
  static bool Before(const Entry& a, const Entry& b) {
    if (a.message < b.message) return true;
    if (b.message < a.message) return false;
    return a.sequence > b.sequence;
  }

  static UINT ThreadProc(LPVOID parameter) {
    auto* self = static_cast<CPrioQueuedThread*>(parameter);
    self->OnThreadBegin();
    for (;;) {
      if (WaitForSingleObject(self->m_hWork, INFINITE) == WAIT_IO_COMPLETION) continue;
      EnterCriticalSection(&self->m_lock);
      if (self->m_queue.empty()) {
        LeaveCriticalSection(&self->m_lock);
        break;
      }
      std::pop_heap(self->m_queue.begin(), self->m_queue.end(), Before);
      T message = std::move(self->m_queue.back().message);
      self->m_queue.pop_back();
      if (self->m_queue.empty() && self->m_bRunning) ResetEvent(self->m_hWork);
      LeaveCriticalSection(&self->m_lock);
      self->Process(message);
    }
    self->OnThreadEnd();
    return 0;
  }

  std::vector<Entry> m_queue;
  CRITICAL_SECTION m_lock{};
  HANDLE m_hWork = nullptr;
  HANDLE m_hDone = nullptr;
  HANDLE m_hReleased = nullptr;  // set once a stop has joined and freed the thread
  std::unique_ptr<CRVTessoThread> m_pThread;
  BOOL m_bRunning = TRUE;
  CString m_strName;
  ULONGLONG m_nextSequence = 0;
};
