/*
 * Holds the registered dialog pointer in an atomic, so setting and getting it need no lock.
 */
#include "playback/player/ISlideshowOptions.h"

#include <atomic>

namespace {
std::atomic<ISlideshowOptions*> g_slideshowOptions{nullptr};
}  // namespace

ISlideshowOptions* GetSlideshowOptions() { return g_slideshowOptions.load(); }
void SetSlideshowOptions(ISlideshowOptions* options) { g_slideshowOptions = options; }
