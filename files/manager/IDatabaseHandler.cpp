/*
 * Keeps the registered handler in one atomic pointer.
 */
#include "files/manager/IDatabaseHandler.h"

#include <atomic>

namespace {
std::atomic<IDatabaseHandler*> g_handler{nullptr};
}

IDatabaseHandler* GetDatabaseHandler() { return g_handler.load(); }
void SetDatabaseHandler(IDatabaseHandler* handler) { g_handler.store(handler); }

BOOL IsDatabaseOpen() {
  // Loaded once, so the pointer tested is the one called even if the registration changes in
  // between.
  IDatabaseHandler* handler = g_handler.load();
  return handler && handler->IsOpen();
}
