#include "mainwnd/window/ISourceNavigator.h"

#include <atomic>

namespace {
std::atomic<ISourceNavigatorFactory*> g_factory{nullptr};
}

ISourceNavigator::~ISourceNavigator() = default;
ISourceNavigatorFactory::~ISourceNavigatorFactory() = default;

ISourceNavigatorFactory* GetSourceNavigatorFactory() { return g_factory.load(); }

void SetSourceNavigatorFactory(ISourceNavigatorFactory* factory) { g_factory = factory; }
