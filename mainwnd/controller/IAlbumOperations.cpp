/*
 * Keeps the one shared pointer through which callers reach the album operations.
 */
#include "mainwnd/controller/IAlbumOperations.h"

namespace {
IAlbumOperations* g_operations = nullptr;
}  // namespace

IAlbumOperations::~IAlbumOperations() = default;

IAlbumOperations* GetAlbumOperations() { return g_operations; }
// The previous object is not deleted; null unregisters.
void SetAlbumOperations(IAlbumOperations* operations) { g_operations = operations; }
