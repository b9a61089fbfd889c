/*
 * Holds the one registered list host, null until one is set.
 */
#include "browser/lists/IBrowserListHost.h"

namespace {
IBrowserListHost* g_host = nullptr;
}  // namespace

IBrowserListHost* GetBrowserListHost() { return g_host; }
void SetBrowserListHost(IBrowserListHost* host) { g_host = host; }
