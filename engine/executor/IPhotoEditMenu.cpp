/*
 * Holds one process-wide menu pointer in an atomic, so registration and lookup can run on
 * different threads.
 */
#include "engine/executor/IPhotoEditMenu.h"

#include <atomic>

namespace {

std::atomic<IPhotoEditMenu*> g_menu{nullptr};

}  // namespace

void SetPhotoEditMenu(IPhotoEditMenu* menu) { g_menu = menu; }

IPhotoEditMenu* GetPhotoEditMenu() { return g_menu; }
