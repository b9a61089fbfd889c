/*
 * Keeps the registered main window in an atomic pointer, null until one is set.
 */
#include "files/ops/IMainWindowProgress.h"

#include <atomic>

namespace {
std::atomic<IMainWindowProgress*> g_window{nullptr};
}  // namespace

void SetMainWindowProgress(IMainWindowProgress* window) { g_window.store(window); }
IMainWindowProgress* GetMainWindowProgress() { return g_window.load(); }
