#include "platform/user/ModalLoops.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/kernel/Messages.h"
#include "platform/kernel/Threads.h"

namespace lumira::user {

namespace {

// Modal loops nest on each thread's stack, in the order they started; a
// thread that heard of a close from outside may end another's.
std::mutex& LoopsLock() {
  static std::mutex lock;
  return lock;
}
std::vector<ModalLoop*>& Loops() {
  static std::vector<ModalLoop*> loops;
  return loops;
}
// The threads whose loops end as they start.
std::vector<DWORD>& RefusingThreads() {
  static std::vector<DWORD> threads;
  return threads;
}

}  // namespace

ModalLoop::ModalLoop(HWND window) : window_(window), thread_(GetCurrentThreadId()) {
  std::lock_guard lock(LoopsLock());
  const auto& refusing = RefusingThreads();
  if (std::find(refusing.begin(), refusing.end(), thread_) != refusing.end()) ended_ = true;
  Loops().push_back(this);
}

ModalLoop::~ModalLoop() {
  std::lock_guard lock(LoopsLock());
  auto& loops = Loops();
  const auto it = std::find(loops.begin(), loops.end(), this);
  if (it != loops.end()) loops.erase(it);
}

void EndModalLoopsAbove(HWND window) {
  const DWORD thread = GetCurrentThreadId();
  bool ended = false;
  {
    std::lock_guard lock(LoopsLock());
    bool above = false;
    // Without a loop of its own, every loop of the thread is above it.
    if (!window || std::none_of(Loops().begin(), Loops().end(), [&](const ModalLoop* loop) {
          return loop->thread_ == thread && loop->window_ == window;
        }))
      above = true;
    for (ModalLoop* loop : Loops()) {
      if (loop->thread_ != thread) continue;
      if (above) {
        loop->ended_ = true;
        ended = true;
      } else if (loop->window_ == window) {
        above = true;
      }
    }
  }
  // A loop about to wait for its next message looks again first.
  if (ended) PostThreadMessage(thread, WM_NULL, 0, 0);
}

void EndModalLoopsOfThread(DWORD threadId) {
  bool ended = false;
  {
    std::lock_guard lock(LoopsLock());
    for (ModalLoop* loop : Loops())
      if (loop->thread_ == threadId) {
        loop->ended_ = true;
        ended = true;
      }
  }
  if (ended) PostThreadMessage(threadId, WM_NULL, 0, 0);
}

void RefuseModalLoopsOfThread(DWORD threadId) {
  {
    // Under the loops' lock: a loop either starts before and is ended
    // below, or starts after and finds the mark.
    std::lock_guard lock(LoopsLock());
    auto& refusing = RefusingThreads();
    if (std::find(refusing.begin(), refusing.end(), threadId) == refusing.end()) refusing.push_back(threadId);
  }
  EndModalLoopsOfThread(threadId);
}

}  // namespace lumira::user
