#pragma once
// SIGTERM and SIGINT as a request to close, never as an end in the middle
// of a write: they are blocked in the calling thread, and so in every thread
// it starts afterwards, and each arrival is handed to a handler on a thread
// of its own, which may only wake the GUI thread.

#include <functional>

namespace platform {

// Call once, before any other thread starts; later calls do nothing.
void RouteTerminationSignals(std::function<void()> handler);

}  // namespace platform
