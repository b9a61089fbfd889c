/*
 * Holds one process-wide packager pointer, atomic so that threads may set and fetch it; initially
 * null.
 */
#include <atomic>

#include "mainwnd/window/ISlideshowPackager.h"

namespace {
std::atomic<ISlideshowPackager*> g_packager{nullptr};
}  // namespace

ISlideshowPackager* GetSlideshowPackager() { return g_packager.load(); }
void SetSlideshowPackager(ISlideshowPackager* packager) { g_packager = packager; }
