#include "platform/kernel/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <thread>

namespace platform {

void RouteTerminationSignals(std::function<void()> handler) {
  static std::atomic<bool> routed{false};
  if (routed.exchange(true)) return;
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Lives as long as the process: a signal may come at any moment until then.
  std::thread([signals, handler = std::move(handler)] {
    for (;;) {
      int received = 0;
      if (sigwait(&signals, &received) == 0 && handler) handler();
    }
  }).detach();
}

}  // namespace platform
