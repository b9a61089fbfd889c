/*
 * Holds the registered navigator factory in an atomic pointer and gives both interfaces the single
 * out-of-line destructor body that their header only declares.
 */
#include "mainwnd/window/ISourceNavigator.h"

#include <atomic>

namespace {
std::atomic<ISourceNavigatorFactory*> g_sourceNavigatorFactory{nullptr};
}

ISourceNavigator::~ISourceNavigator() = default;
ISourceNavigatorFactory::~ISourceNavigatorFactory() = default;

ISourceNavigatorFactory* GetSourceNavigatorFactory() { return g_sourceNavigatorFactory.load(); }

void SetSourceNavigatorFactory(ISourceNavigatorFactory* factory) { g_sourceNavigatorFactory = factory; }
