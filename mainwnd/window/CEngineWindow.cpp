#include "mainwnd/window/CEngineWindow.h"

#include "browser/lists/CFilesListbox.h"
#include "mainwnd/controller/CTessoMain.h"
#include "playback/service/IPlaybackServices.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "video/fullscreen/IFullscreenView.h"

namespace {

IControllerPlaylistPlayer* Player() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? controller->GetPlaylistPlayer() : nullptr;
}

}  // namespace

HWND CEngineWindow::GetHandle() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main ? main->GetSafeHwnd() : nullptr;
}

bool CEngineWindow::IsFullscreen() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main && main->IsFullscreen();
}

HWND CEngineWindow::GetFullscreenWindow() {
  IFullscreenView* view = GetFullscreenView();
  return IsFullscreen() && view ? view->GetSafeHwnd() : nullptr;
}

HWND CEngineWindow::GetVideoMonitor() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main ? main->GetVideoMonitor() : nullptr;
}

bool CEngineWindow::IsVideoMonitorVisible() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main && main->IsVideoMonitorVisible();
}

void CEngineWindow::ShowVideoMonitorWindow(int show, int bringToTop) {
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->ShowVideoMonitorWindow(show, bringToTop);
}

bool CEngineWindow::IsSlideshowRunning() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main && main->GetRunningSlideshow();
}

void CEngineWindow::ToggleSlideshow() {
  if (CKestruneDlg* main = CKestruneDlg::GetMainDlg()) main->ToggleSlideshow();
}

CFilesListbox* CEngineWindow::GetExplorerFiles() {
  CKestruneDlg* main = CKestruneDlg::GetMainDlg();
  return main ? dynamic_cast<CFilesListbox*>(main->GetExplorerList()) : nullptr;
}

int CEngineWindow::GetPlayerDeck() {
  IControllerPlaylistPlayer* player = Player();
  return player ? player->GetCurrentDeck() : 0;
}

std::string CEngineWindow::GetPlayerDeckFile() {
  IControllerPlaylistPlayer* player = Player();
  return player ? player->GetDeckFile(player->GetCurrentDeck()) : std::string();
}
