/*
 * Turns SIGTERM and SIGINT into handler calls on a detached thread and, separately, saves and
 * restores their actions around a scope. The signals are blocked before that thread starts: it
 * inherits the mask, and sigwait needs them blocked to collect them.
 */
#include "platform/kernel/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <thread>

namespace platform {

void RouteTerminationSignals(std::function<void()> handler) {
  static std::atomic<bool> routed{false};
  // The atomic exchange lets one caller through even when several race.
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

struct KeepTerminationActions::Saved {
  struct sigaction term {};
  struct sigaction interrupt {};
  bool ok = false;
};

KeepTerminationActions::KeepTerminationActions() : saved_(std::make_unique<Saved>()) {
  // A null new action only reads the current one.
  saved_->ok = sigaction(SIGTERM, nullptr, &saved_->term) == 0 && sigaction(SIGINT, nullptr, &saved_->interrupt) == 0;
}

KeepTerminationActions::~KeepTerminationActions() {
  if (saved_->ok) {
    sigaction(SIGTERM, &saved_->term, nullptr);
    sigaction(SIGINT, &saved_->interrupt, nullptr);
  }
}

}  // namespace platform
