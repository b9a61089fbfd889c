#include "mainwnd/window/CPlaybackWindow.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "video/fullscreen/IFullscreenView.h"

CWnd* CPlaybackWindow::GetOwner() { return CKestruneDlg::GetMainDlg(); }

HWND CPlaybackWindow::GetHandle() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main ? main->GetSafeHwnd() : nullptr;
}

bool CPlaybackWindow::IsFullscreen() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main && main->IsFullscreen();
}

HWND CPlaybackWindow::GetFullscreenWindow() {
  IFullscreenView* view = GetFullscreenView();
  return IsFullscreen() && view ? view->GetSafeHwnd() : nullptr;
}

void CPlaybackWindow::RefreshVideoMonitor() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  if (main && main->GetSafeHwnd()) main->RefreshVideoMonitor();
}

void CPlaybackWindow::ToggleSlideshow() {
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->ToggleSlideshow();
}

void CPlaybackWindow::UpdateSlideshowButton() {
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->UpdateSlideshowButton();
}

void CPlaybackWindow::ClearFullscreenRequest() {
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->ClearFullscreenRequest();
}

bool CPlaybackWindow::ShowPathInExplorer(const char* path) {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main && main->ShowPathInExplorer(path) != nullptr;
}
