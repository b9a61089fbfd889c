/*
 * Answers the engine's questions about the main window and the player by looking both up at the
 * time of each call. Nothing is cached here, so no pointer can outlive the window or the
 * controller between calls. Window questions go through Ask with a fallback answer, commands go
 * through Tell, and deck questions go to the controller's playlist player.
 */
#include "mainwnd/window/CEngineWindow.h"

#include "browser/lists/CFilesListbox.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/MainWindowAnswers.h"
#include "playback/service/IPlaybackServices.h"

using mainwindow::Ask;
using mainwindow::Tell;

namespace {

IControllerPlaylistPlayer* Player() {
  // HasInstance is asked first, so that GetInstance is not called while no controller exists.
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? controller->GetPlaylistPlayer() : nullptr;
}

}  // namespace

HWND CEngineWindow::GetHandle() { return mainwindow::Handle(); }

bool CEngineWindow::IsFullscreen() { return mainwindow::IsFullscreen(); }

HWND CEngineWindow::GetFullscreenWindow() { return mainwindow::FullscreenWindow(); }

HWND CEngineWindow::GetVideoMonitor() {
  return Ask([](CKestruneDlg& main) { return main.GetVideoMonitor(); }, static_cast<HWND>(nullptr));
}

bool CEngineWindow::IsVideoMonitorVisible() {
  return Ask([](CKestruneDlg& main) { return main.IsVideoMonitorVisible(); }, false);
}

void CEngineWindow::ShowVideoMonitorWindow(int show, int bringToTop) {
  Tell([=](CKestruneDlg& main) { main.ShowVideoMonitorWindow(show, bringToTop); });
}

void CEngineWindow::ShowVideoOutput(int show, int bringToTop) {
  Tell([=](CKestruneDlg& main) { main.ShowVideoMonitor(show, bringToTop); });
}

bool CEngineWindow::IsSlideshowRunning() {
  return Ask([](CKestruneDlg& main) { return main.GetRunningSlideshow() != nullptr; }, false);
}

void CEngineWindow::ToggleSlideshow() { mainwindow::ToggleSlideshow(); }

CFilesListbox* CEngineWindow::GetExplorerFiles() {
  // The cast gives null when the explorer's list is not a files list, the same answer as without a
  // window.
  return Ask([](CKestruneDlg& main) { return dynamic_cast<CFilesListbox*>(main.GetExplorerList()); },
             static_cast<CFilesListbox*>(nullptr));
}

int CEngineWindow::GetPlayerDeck() {
  IControllerPlaylistPlayer* player = Player();
  // Deck 0 is also the answer without a player, so it does not prove that one exists.
  return player ? player->GetCurrentDeck() : 0;
}

std::string CEngineWindow::GetPlayerDeckFile() {
  IControllerPlaylistPlayer* player = Player();
  return player ? player->GetDeckFile(player->GetCurrentDeck()) : std::string();
}
