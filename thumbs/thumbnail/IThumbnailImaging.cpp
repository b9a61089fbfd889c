/*
 * Holds the registered implementation in one atomic pointer; release and acquire ordering let a
 * thread that reads it see the finished object.
 */
#include "thumbs/thumbnail/IThumbnailImaging.h"

#include <atomic>

namespace {
std::atomic<IThumbnailImaging*> g_imaging{nullptr};
}  // namespace

void RegisterThumbnailImaging(IThumbnailImaging* imaging) { g_imaging.store(imaging, std::memory_order_release); }

IThumbnailImaging* GetThumbnailImaging() { return g_imaging.load(std::memory_order_acquire); }
