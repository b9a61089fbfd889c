/*
 * Publishes one process-wide handler through an atomic pointer, null while none is set.
 */
#include "files/manager/CDatabaseHandler.h"

#include <atomic>

namespace {
std::atomic<CDatabaseHandler*> g_handler{nullptr};
}

CDatabaseHandler* GetDatabaseHandler() { return g_handler.load(); }
void SetDatabaseHandler(CDatabaseHandler* handler) { g_handler.store(handler); }

BOOL IsDatabaseOpen() {
  // One load serves both the test and the call.
  CDatabaseHandler* handler = g_handler.load();
  return handler && handler->IsOpen();
}
