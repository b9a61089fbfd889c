/*
 * One atomic pointer, stored with release and read with acquire, so a reader sees the registered
 * object fully built.
 */
#include "imaging/bitmap/IWorkingImageServices.h"

#include <atomic>

namespace {
std::atomic<IWorkingImageServices*> g_services{nullptr};
}

void RegisterWorkingImageServices(IWorkingImageServices* services) {
  g_services.store(services, std::memory_order_release);
}

IWorkingImageServices* GetWorkingImageServices() { return g_services.load(std::memory_order_acquire); }
