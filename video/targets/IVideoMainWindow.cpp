/*
 * Holds the registered main window's answers in one atomic pointer. Each query loads it once, so
 * the null test and the call see the same object; whoever registers it must keep it alive
 * meanwhile.
 */
#include "video/targets/IVideoMainWindow.h"

#include <atomic>

namespace {
std::atomic<IVideoMainWindow*> g_window{nullptr};
}  // namespace

namespace video {

void SetMainWindow(IVideoMainWindow* window) { g_window = window; }

IVideoMainWindow* MainWindow() {
  IVideoMainWindow* window = g_window.load();
  return window && window->GetWnd() ? window : nullptr;
}

// Asks the registered object even while its GetWnd is null, unlike MainWindow.
bool IsEngineOutputOn() {
  IVideoMainWindow* window = g_window.load();
  return window && window->IsEngineOutputOn();
}

}  // namespace video
