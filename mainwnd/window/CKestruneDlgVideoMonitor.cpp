// Showing and hiding the video monitor, the floating window of the video
// output that shows the engine's picture beside the main window.

#include <string>

#include "app/events/MainWindowMessages.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "video/fullscreen/IFullscreenView.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"

namespace {

void VideoMonitorLog(const std::string& text) { OutputDebugString(("main window: " + text + "\n").c_str()); }

// Which output the video goes to: none chosen yet (full screen), the
// separate monitor, or full screen once it was used.
int g_videoMonitorMode = CKestruneDlg::kMonitorModeStart;

}  // namespace

int CKestruneDlg::GetVideoMonitorMode() { return g_videoMonitorMode; }

void CKestruneDlg::SetVideoMonitorMode(int mode) { g_videoMonitorMode = mode; }

int CKestruneDlg::ShowVideoMonitor(int show, int bringToTop) {
  if (!GetSafeHwnd()) return 0;
  PostMessage(mainmsg::kShowVideoMonitorFlag, show ? 1 : 0, 0);
  int result = 0;
  switch (g_videoMonitorMode) {
    case kMonitorModeStart:
    case kMonitorModeFullscreen:
      PostMessage(mainmsg::kSetFullscreen, show ? 1 : 0, 0);
      result = 1;
      break;
    case kMonitorModeWindow:
      result = ShowVideoMonitorWindow(show, bringToTop);
      break;
    default:
      break;
  }
  // The output is of no use under a minimised window.
  if (::IsIconic(GetSafeHwnd())) ::ShowWindow(GetSafeHwnd(), SW_SHOWMAXIMIZED);
  return result;
}

void CKestruneDlg::ShowVideoMonitorIfAllowed() {
  if (IsPreviewOpen() || HasTabPreviewWindow()) return;
  ShowVideoMonitor(1, 1);
}

void CKestruneDlg::HideVideoOutput() {
  // The view has no menu mode of its own to close from, so the output is
  // hidden the usual way.
  IFullscreenView* view = GetFullscreenView();
  if (view && view->GetSafeHwnd()) ShowVideoMonitor(0, 1);
}

HWND CKestruneDlg::GetVideoMonitor() {
  IVideoMonitorWindow* monitor = GetVideoMonitorWindow();
  return monitor ? monitor->GetSafeHwnd() : nullptr;
}

int CKestruneDlg::ShowVideoMonitorWindow(int show, int bringToTop) {
  IVideoMonitorWindow* monitor = GetVideoMonitorWindow();
  if (!monitor) {
    VideoMonitorLog("no video monitor to show or hide");
    return 1;
  }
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
  g_videoMonitorMode = kMonitorModeWindow;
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
