/*
 * Keeps the registered path tests in an atomic pointer and recognises the browser's pseudo roots
 * by name.
 */
#include "files/model/BrowserPathTests.h"

#include <atomic>
#include <cstring>

#include "platform/base/CRT.h"

namespace {

std::atomic<IBrowserPathTests*> g_tests{nullptr};

}  // namespace

void SetBrowserPathTests(IBrowserPathTests* tests) { g_tests.store(tests); }

IBrowserPathTests* GetBrowserPathTests() { return g_tests.load(); }

bool IsBrowserPseudoRoot(const char* fullPath) {
  if (!fullPath) return false;
  // The whole path must match, so "DRIVELIST\C" is no root; only "UNC_ROOT\" is compared without
  // regard to case.
  return std::strcmp(fullPath, "DRIVELIST\\") == 0 || std::strcmp(fullPath, "upnp://") == 0 ||
         std::strcmp(fullPath, "wrkhistlist\\") == 0 || lstrcmpi(fullPath, "UNC_ROOT\\") == 0;
}
