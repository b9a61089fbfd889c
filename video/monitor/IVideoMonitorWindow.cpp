/*
 * Keeps the registered monitor in one atomic pointer, so threads can set and fetch it without a
 * lock.
 */
#include "video/monitor/IVideoMonitorWindow.h"

#include <atomic>

namespace {
std::atomic<IVideoMonitorWindow*> g_videoMonitor{nullptr};
}  // namespace

IVideoMonitorWindow::~IVideoMonitorWindow() = default;
IVideoMonitorWindow* GetVideoMonitorWindow() { return g_videoMonitor.load(); }
void SetVideoMonitorWindow(IVideoMonitorWindow* monitor) { g_videoMonitor = monitor; }
