/*
 * Hands out the tab factory registered last.
 */
#include "mainwnd/window/IExplorerTab.h"

#include <atomic>

namespace {
// Atomic, so a read during a registration gives either the old pointer or the new.
std::atomic<IExplorerTabFactory*> g_explorerTabFactory{nullptr};
}

IExplorerTab::~IExplorerTab() = default;
IExplorerTabFactory::~IExplorerTabFactory() = default;

IExplorerTabFactory* GetExplorerTabFactory() { return g_explorerTabFactory.load(); }

void SetExplorerTabFactory(IExplorerTabFactory* factory) { g_explorerTabFactory = factory; }
