/*
 * Forwards playback's requests to the main window and keeps no state of its own. Calls that need
 * the window object go as lambdas through Tell, or through Ask together with a fallback answer.
 */
#include "mainwnd/window/CPlaybackWindow.h"

#include "mainwnd/window/MainWindowAnswers.h"

using mainwindow::Ask;
using mainwindow::Tell;

CWnd* CPlaybackWindow::GetOwner() { return CKestruneDlg::GetMainDlg(); }

HWND CPlaybackWindow::GetHandle() { return mainwindow::Handle(); }

bool CPlaybackWindow::IsFullscreen() { return mainwindow::IsFullscreen(); }

HWND CPlaybackWindow::GetFullscreenWindow() { return mainwindow::FullscreenWindow(); }

void CPlaybackWindow::RefreshVideoMonitor() {
  Tell([](CKestruneDlg& main) {
    // The window object can exist without a handle, so having the object is not enough to refresh
    // the monitor.
    if (main.GetSafeHwnd()) main.RefreshVideoMonitor();
  });
}

void CPlaybackWindow::ToggleSlideshow() { mainwindow::ToggleSlideshow(); }

void CPlaybackWindow::UpdateSlideshowButton() {
  Tell([](CKestruneDlg& main) { main.OnSlideshowChanged(); });
}

void CPlaybackWindow::ClearFullscreenRequest() {
  Tell([](CKestruneDlg& main) { main.ClearFullscreenRequest(); });
}

bool CPlaybackWindow::ShowPathInExplorer(const char* path) {
  return Ask([path](CKestruneDlg& main) { return main.ShowPathInExplorer(path) != nullptr; }, false);
}
