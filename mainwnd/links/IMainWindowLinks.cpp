/*
 * One atomic pointer holds the registered window, so it can be read and replaced without a lock.
 */
#include "mainwnd/links/IMainWindowLinks.h"

#include <atomic>

namespace {

std::atomic<IMainWindowLinks*> g_mainWindow{nullptr};

}  // namespace

IMainWindowLinks* GetMainWindowLinks() { return g_mainWindow.load(); }

void SetMainWindowLinks(IMainWindowLinks* window) { g_mainWindow.store(window); }
