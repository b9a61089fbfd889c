#include "app/shell/ShellFileOperation.h"

#include <atomic>

namespace {
std::atomic<int> g_running{0};
}

int ShellFileOperation(LPSHFILEOPSTRUCT request) {
  ++g_running;
  const int result = SHFileOperation(request);
  --g_running;
  return result;
}

bool IsShellOperationRunning() { return g_running.load() > 0; }
