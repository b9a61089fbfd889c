#include "ui/sync/CMutex2.h"

#include "platform/kernel/Threads.h"

CMutex2::CMutex2(BOOL initiallyOwn, LPCTSTR name, LPSECURITY_ATTRIBUTES attributes)
    : CMutex(initiallyOwn, name, attributes) {
  if (initiallyOwn) {
    m_owner = GetCurrentThreadId();
    m_lockCount = 1;
  }
}

BOOL CMutex2::Lock(DWORD timeout) {
  const BOOL locked = CMutex::Lock(timeout);
  if (locked) {
    m_owner.store(GetCurrentThreadId(), std::memory_order_relaxed);
    m_lockCount.fetch_add(1, std::memory_order_relaxed);
  }
  return locked;
}

BOOL CMutex2::Unlock() {
  // A thread that does not hold it gets the mutex's refusal and leaves the
  // holder's count alone.
  if (GetOwner() != GetCurrentThreadId()) return CMutex::Unlock();
  if (m_lockCount.fetch_sub(1, std::memory_order_relaxed) - 1 <= 0) m_owner.store(0, std::memory_order_relaxed);
  return CMutex::Unlock();
}
