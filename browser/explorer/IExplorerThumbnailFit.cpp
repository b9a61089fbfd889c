/*
 * Keeps the registered layer in a plain, unsynchronised pointer, hence the single thread.
 */
#include "browser/explorer/IExplorerThumbnailFit.h"

namespace {
IExplorerThumbnailFit* g_fit = nullptr;
}

IExplorerThumbnailFit* GetExplorerThumbnailFit() { return g_fit; }
void SetExplorerThumbnailFit(IExplorerThumbnailFit* fit) { g_fit = fit; }
