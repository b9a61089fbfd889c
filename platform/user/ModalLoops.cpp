#include "platform/user/ModalLoops.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/Messages.h"
#include "platform/kernel/Threads.h"

namespace lumira::user {

namespace {

// Modal loops nest on one thread's stack; only that thread ends them.
thread_local std::vector<ModalLoop*> t_loops;

}  // namespace

ModalLoop::ModalLoop(HWND window) : window_(window) { t_loops.push_back(this); }

ModalLoop::~ModalLoop() {
  const auto it = std::find(t_loops.begin(), t_loops.end(), this);
  if (it != t_loops.end()) t_loops.erase(it);
}

void EndModalLoopsAbove(HWND window) {
  const auto own = std::find_if(t_loops.begin(), t_loops.end(),
                                [window](const ModalLoop* loop) { return window && loop->window_ == window; });
  const auto first = own == t_loops.end() ? t_loops.begin() : own + 1;
  if (first == t_loops.end()) return;
  for (auto it = first; it != t_loops.end(); ++it) (*it)->ended_ = true;
  // A loop about to wait for its next message looks again first.
  PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
}

}  // namespace lumira::user
