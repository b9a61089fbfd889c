#pragma once
// Holds a named mutex of this user for as long as it lives, so that tests
// in separate processes (ctest -j) that start the same per-user program, such
// as the background database program, never run at the same time.

#include "platform/kernel/Synch.h"

namespace lumira::test {

class ProgramLock {
 public:
  explicit ProgramLock(const char* name) : mutex_(CreateMutex(nullptr, FALSE, name)) {
    if (mutex_) WaitForSingleObject(mutex_, INFINITE);
  }
  ~ProgramLock() {
    if (mutex_) {
      ReleaseMutex(mutex_);
      CloseHandle(mutex_);
    }
  }
  ProgramLock(const ProgramLock&) = delete;
  ProgramLock& operator=(const ProgramLock&) = delete;

 private:
  HANDLE mutex_;
};

}  // namespace lumira::test
