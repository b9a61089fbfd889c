/*
 * Holds one process-wide host pointer, atomic so that threads can share it.
 */
#include "app/mode/IMainWindowHost.h"

#include <atomic>

namespace {
std::atomic<IMainWindowHost*> g_host{nullptr};
}  // namespace

IMainWindowHost* GetMainWindowHost() { return g_host.load(); }
void SetMainWindowHost(IMainWindowHost* host) { g_host = host; }
