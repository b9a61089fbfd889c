/*
 * Keeps the registered main window in one atomic, unowned pointer; the helpers load it once, so
 * the null check and the call use the same pointer.
 */
#include "playback/service/IPlaybackWindow.h"

#include <atomic>

namespace {
std::atomic<IPlaybackWindow*> g_window{nullptr};
}  // namespace

namespace playback {

void SetWindow(IPlaybackWindow* window) { g_window = window; }
IPlaybackWindow* GetWindow() { return g_window.load(); }

HWND GetWindowHandle() {
  IPlaybackWindow* window = g_window.load();
  return window ? window->GetHandle() : nullptr;
}

CWnd* GetWindowOwner() {
  IPlaybackWindow* window = g_window.load();
  return window ? window->GetOwner() : nullptr;
}

}  // namespace playback
