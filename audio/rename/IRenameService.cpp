/*
 * Keeps one process-wide service pointer, atomic so threads may set and read it.
 */
#include "audio/rename/IRenameService.h"

#include <atomic>

namespace {
std::atomic<IRenameService*> g_service{nullptr};
}  // namespace

IRenameService* GetRenameService() { return g_service.load(); }
void SetRenameService(IRenameService* service) { g_service = service; }
