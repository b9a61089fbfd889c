#include "app/shell/ShutdownRequest.h"

#include <atomic>

namespace {

std::atomic<int> g_mode{0};
std::atomic<bool> g_force{false};

}  // namespace

void SetShutdownRequest(int mode, bool force) {
  g_mode = mode >= 0 && mode <= 4 ? mode : 0;
  g_force = force;
}

int GetShutdownRequest() { return g_mode; }

bool ShutdownWindows() { return false; }
