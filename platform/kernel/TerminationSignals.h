#pragma once
// SIGTERM and SIGINT as a request to close, never as an end in the middle
// of a write: they are blocked in the calling thread, and so in every thread
// it starts afterwards, and each arrival is handed to a handler on a thread
// of its own, which may only wake the GUI thread.

#include <functional>
#include <memory>

namespace platform {

// Call once, before any other thread starts; later calls do nothing.
void RouteTerminationSignals(std::function<void()> handler);

// Keeps the actions of SIGTERM and SIGINT across a library call that sets
// its own (Firebird's client does, at its first attachment, with handlers
// that shut its engine down and leave the process running): they are put
// back when the scope ends, so that a program that does not route them
// still ends on them.
class KeepTerminationActions {
 public:
  KeepTerminationActions();
  ~KeepTerminationActions();
  KeepTerminationActions(const KeepTerminationActions&) = delete;
  KeepTerminationActions& operator=(const KeepTerminationActions&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace platform
