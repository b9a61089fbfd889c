// Showing and hiding the video monitor, the floating window of the video
// output that shows the engine's picture beside the main window.

#include <string>

#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IVideoMonitorWindow.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"

namespace {

void VideoMonitorLog(const std::string& text) { OutputDebugString(("main window: " + text + "\n").c_str()); }

}  // namespace

HWND CKestruneDlg::GetVideoMonitor() {
  IVideoMonitorWindow* monitor = GetVideoMonitorWindow();
  return monitor ? monitor->GetSafeHwnd() : nullptr;
}

int CKestruneDlg::ShowVideoMonitorWindow(int show, int bringToTop) {
  IVideoMonitorWindow* monitor = GetVideoMonitorWindow();
  if (!monitor) return 1;
  if (!show) {
    CheckUniButtonItem(kVideoMonitorCommand, FALSE, TRUE);
    if (monitor->GetSafeHwnd() && ::IsWindowVisible(monitor->GetSafeHwnd())) {
      monitor->HideMonitor();
      VideoMonitorLog("the video monitor is hidden");
    }
    return 1;
  }
  if (!monitor->GetSafeHwnd() && !monitor->CreateMonitor(this)) {
    VideoMonitorLog("the video monitor could not be made");
    return 1;
  }
  CheckUniButtonItem(kVideoMonitorCommand, TRUE, TRUE);
  const HWND window = monitor->GetSafeHwnd();
  const bool wasHidden = !::IsWindowVisible(window);
  ::ShowWindow(window, SW_SHOW);
  if (wasHidden || bringToTop) ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  monitor->AttachMonitor();
  if (wasHidden) VideoMonitorLog("the video monitor is shown");
  return 1;
}

void CKestruneDlg::ShowVideoMonitorFlag(bool on) {
  if ((IsUniButtonItemChecked(kVideoMonitorCommand) != 0) != on)
    CheckUniButtonItem(kVideoMonitorCommand, on ? TRUE : FALSE, TRUE);
}

void CKestruneDlg::RefreshVideoMonitor() {
  RefreshVideoOutput();
  if (const HWND monitor = GetVideoMonitor()) ::SendMessage(monitor, IVideoMonitorWindow::kRefreshMessage, 0, 0);
}
