#pragma once
// The class library's mutex: unnamed, or named and shared with the other
// processes of the user (see CreateMutex).

#include "platform/kernel/CSyncObject.h"
#include "platform/kernel/Synch.h"

class CMutex : public CSyncObject {
  DECLARE_DYNAMIC(CMutex)

 public:
  // Throws a CResourceException when the mutex cannot be made.
  explicit CMutex(BOOL initiallyOwn = FALSE, LPCTSTR name = nullptr, LPSECURITY_ATTRIBUTES attributes = nullptr);

  BOOL Unlock() override;
};
