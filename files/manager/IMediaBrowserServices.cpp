/*
 * Holds the registered browser services in an atomic pointer; the two wrappers answer FALSE
 * without a registration or a path.
 */
#include "files/manager/IMediaBrowserServices.h"

#include <atomic>

namespace {
std::atomic<IMediaBrowserServices*> g_services{nullptr};
}

void SetMediaBrowserServices(IMediaBrowserServices* services) { g_services.store(services); }
IMediaBrowserServices* GetMediaBrowserServices() { return g_services.load(); }

BOOL BrowserIsMediaFileName(const char* path) {
  // Loaded once, so a withdrawal between the test and the call cannot yield null.
  IMediaBrowserServices* services = g_services.load();
  return services && path ? services->IsMediaFileName(path) : FALSE;
}

BOOL BrowserFindCompanionFile(const char* path, CString* out) {
  IMediaBrowserServices* services = g_services.load();
  return services && path ? services->FindCompanionFile(path, out) : FALSE;
}
