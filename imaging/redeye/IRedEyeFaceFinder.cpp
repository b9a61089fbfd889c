/*
 * Holds one process-wide finder pointer, atomic so that registering and reading may run on
 * different threads.
 */
#include "imaging/redeye/IRedEyeFaceFinder.h"

#include <atomic>

namespace {

std::atomic<IRedEyeFaceFinder*> g_finder{nullptr};

}  // namespace

void RegisterRedEyeFaceFinder(IRedEyeFaceFinder* finder) { g_finder = finder; }

IRedEyeFaceFinder* GetRedEyeFaceFinder() { return g_finder; }
