#pragma once
// A named mutex shared by every process of the same user: a robust,
// recursive, process-shared pthread mutex in a POSIX shared-memory block
// named after the user and the mutex name. When the owning thread or its
// whole process dies, the next thread to take it is told WAIT_ABANDONED.
//
// The block records which processes have it open; the last close removes
// the name, so that a later mutex of that name starts fresh. Processes that
// died without closing are not counted.

#include <memory>
#include <string>

#include "platform/kernel/WaitableObject.h"

namespace platform {

class SharedMutex : public WaitableObject {
 public:
  // Opens or creates the mutex `name`. On failure returns null and sets the
  // last error; `created` tells whether this call made it.
  static std::shared_ptr<SharedMutex> Open(const std::string& name, bool mayCreate, bool& created);
  ~SharedMutex() override;

  bool IsSignalled(DWORD threadId) const override;
  bool IsPolled() const override { return true; }
  Take TryTake(DWORD threadId) override;
  void Untake(DWORD threadId) override;
  DWORD WaitAlone(DWORD milliseconds) override;
  // false with ERROR_NOT_OWNER when the calling thread does not own it.
  bool Release();

 private:
  struct Block;

  SharedMutex(int fd, Block* block);
  static bool CountUser(Block& block, int change);
  int fd_;
  Block* block_;
  std::string name_;
};

}  // namespace platform
