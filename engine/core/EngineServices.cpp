/*
 * Keeps one process-wide set of services and one window pointer. The services have no lock, so
 * they are set before other threads read them; the window pointer is atomic.
 */
#include "engine/core/EngineServices.h"

#include <atomic>

#include "engine/core/IEngineWindow.h"

namespace engine {

namespace {

EngineServices& Services() {
  static EngineServices services;
  return services;
}

std::atomic<IEngineWindow*> g_window{nullptr};

}  // namespace

void SetServices(EngineServices services) { Services() = std::move(services); }
const EngineServices& GetServices() { return Services(); }
void SetWindow(IEngineWindow* window) { g_window = window; }
IEngineWindow* GetWindow() { return g_window.load(); }

}  // namespace engine
