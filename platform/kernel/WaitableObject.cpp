#include "platform/kernel/WaitableObject.h"

#include <chrono>
#include <condition_variable>

namespace platform {

namespace {

struct WaitState {
  std::mutex mutex;
  std::condition_variable changed;
};

// Never destroyed: threads may still wait or signal while static objects of
// the program are torn down.
WaitState& State() {
  static WaitState* state = new WaitState;
  return *state;
}

}  // namespace

std::unique_lock<std::mutex> WaitableObject::StateLock() { return std::unique_lock<std::mutex>(State().mutex); }

void WaitableObject::WakeWaiters() { State().changed.notify_all(); }

void WaitableObject::SleepOnState(std::unique_lock<std::mutex>& lock, DWORD milliseconds) {
  if (milliseconds == INFINITE)
    State().changed.wait(lock);
  else
    State().changed.wait_for(lock, std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
