/*
 * Keeps the registered maker in an atomic pointer; registering another one deletes nothing.
 */
#include "browser/explorer/IExplorerPlaylists.h"

#include <atomic>

namespace {
std::atomic<IExplorerPlaylists*> g_explorerPlaylists{nullptr};
}

IExplorerPlaylists* GetExplorerPlaylists() { return g_explorerPlaylists.load(); }
void SetExplorerPlaylists(IExplorerPlaylists* playlists) { g_explorerPlaylists.store(playlists); }
