/*
 * Holds one process-wide hook in an atomic; the caller loads it once, so test and call use the
 * same pointer.
 */
#include "foundation/threads/ThreadDatabaseRelease.h"

#include <atomic>

namespace {
std::atomic<PFN_THREAD_DATABASE_RELEASE> g_release{nullptr};
}  // namespace

PFN_THREAD_DATABASE_RELEASE SetThreadDatabaseRelease(PFN_THREAD_DATABASE_RELEASE release) {
  return g_release.exchange(release);
}

int ReleaseThreadDatabaseAccess() {
  const auto release = g_release.load();
  return release ? release() : 6;
}
