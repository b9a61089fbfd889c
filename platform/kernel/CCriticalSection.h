#pragma once
// The class library's critical section: recursive, for the threads of this
// process. It has no kernel handle; Lock waits however long it takes.

#include "platform/kernel/CSyncObject.h"
#include "platform/kernel/Synch.h"

class CCriticalSection : public CSyncObject {
  DECLARE_DYNAMIC(CCriticalSection)

 public:
  CCriticalSection();
  ~CCriticalSection() override;

  BOOL Lock();
  // The library ignores the time-out of a critical section, and so does this.
  BOOL Lock(DWORD timeout) override;
  BOOL Unlock() override;

  operator CRITICAL_SECTION*() { return &m_sect; }  // NOLINT: the library converts implicitly

  CRITICAL_SECTION m_sect;
};
