/*
 * Publishes the current host through one atomic pointer, which does not own it.
 */
#include "effects/visual/IVisualiserHost.h"

#include <atomic>

namespace {
std::atomic<IVisualiserHost*> g_host{nullptr};
}  // namespace

IVisualiserHost* IVisualiserHost::GetCurrent() { return g_host.load(); }
void IVisualiserHost::SetCurrent(IVisualiserHost* host) { g_host = host; }
