/*
 * Hands out the factory registered last: a second registration replaces the first without deleting
 * it, and registering null withdraws it.
 */
#include "mainwnd/window/IDestinationNavigator.h"

namespace {
IDestinationNavigatorFactory* g_factory = nullptr;
}  // namespace

IDestinationNavigator::~IDestinationNavigator() = default;
IDestinationNavigatorFactory::~IDestinationNavigatorFactory() = default;

IDestinationNavigatorFactory* GetDestinationNavigatorFactory() { return g_factory; }

void SetDestinationNavigatorFactory(IDestinationNavigatorFactory* factory) { g_factory = factory; }
