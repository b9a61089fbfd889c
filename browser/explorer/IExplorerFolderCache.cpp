/*
 * An atomic pointer lets worker threads read the registration without a lock.
 */
#include "browser/explorer/IExplorerFolderCache.h"

#include <atomic>

namespace {
std::atomic<IExplorerFolderCache*> g_cache{nullptr};
}

IExplorerFolderCache* GetExplorerFolderCache() { return g_cache.load(); }
void SetExplorerFolderCache(IExplorerFolderCache* cache) { g_cache.store(cache); }
