#include "mainwnd/window/IExplorerTab.h"

#include <atomic>

namespace {
std::atomic<IExplorerTabFactory*> g_factory{nullptr};
}

IExplorerTab::~IExplorerTab() = default;
IExplorerTabFactory::~IExplorerTabFactory() = default;

IExplorerTabFactory* GetExplorerTabFactory() { return g_factory.load(); }

void SetExplorerTabFactory(IExplorerTabFactory* factory) { g_factory = factory; }
