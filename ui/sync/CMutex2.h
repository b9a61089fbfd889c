#pragma once
// The program's mutex: a kernel mutex that also remembers which thread
// locked it last and how deep that thread's locks go, so that code can ask
// whether the calling thread already holds it.

#include <atomic>

#include "platform/kernel/CMutex.h"

class CMutex2 : public CMutex {
 public:
  explicit CMutex2(BOOL initiallyOwn = FALSE, LPCTSTR name = nullptr, LPSECURITY_ATTRIBUTES attributes = nullptr);

  // The mutex's own result; on success the caller becomes the owner and the
  // count grows by one.
  BOOL Lock(DWORD timeout = INFINITE) override;
  // The count falls by one (the owner is forgotten once it reaches 0), then
  // the mutex is released.
  BOOL Unlock() override;

  // The thread that locked it last; 0 when no lock is held.
  DWORD GetOwner() const { return m_owner.load(std::memory_order_relaxed); }
  LONG GetLockCount() const { return m_lockCount.load(std::memory_order_relaxed); }

 private:
  // Written only by the holder, read by anyone: atomics keep the reads of
  // other threads defined.
  std::atomic<DWORD> m_owner{0};
  std::atomic<LONG> m_lockCount{0};
};
