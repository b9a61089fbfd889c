#include "mainwnd/window/CVideoMainWindow.h"

#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IExplorerTab.h"
#include "video/preview/IKestruneDlg.h"

namespace {

CKestruneDlg* Main() { return CKestruneDlg::GetMainDlg(); }

}  // namespace

CWnd* CVideoMainWindow::GetWnd() { return Main(); }

HWND CVideoMainWindow::GetSafeHwnd() {
  CKestruneDlg* main = Main();
  return main ? main->GetSafeHwnd() : nullptr;
}

BOOL CVideoMainWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  CKestruneDlg* main = Main();
  return main ? main->PostMessage(message, wParam, lParam) : FALSE;
}

LRESULT CVideoMainWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  CKestruneDlg* main = Main();
  return main ? main->SendMessage(message, wParam, lParam) : 0;
}

void CVideoMainWindow::SetFocus() {
  if (CKestruneDlg* main = Main()) main->SetFocus();
}

bool CVideoMainWindow::IsReady() {
  CKestruneDlg* main = Main();
  return main && main->IsReady();
}

void CVideoMainWindow::AddReadyListener(IKestruneDlg* listener) {
  if (CKestruneDlg* main = Main()) main->CListenerAccu<IKestruneDlg>::AddListener(listener);
}

void CVideoMainWindow::RemoveReadyListener(IKestruneDlg* listener) {
  if (CKestruneDlg* main = Main()) main->CListenerAccu<IKestruneDlg>::RemoveListener(listener);
}

bool CVideoMainWindow::IsFullscreen() {
  CKestruneDlg* main = Main();
  return main && main->IsFullscreen();
}

void CVideoMainWindow::SetFullscreenState(bool covered) {
  if (CKestruneDlg* main = Main()) main->SetFullscreenState(covered);
}

bool CVideoMainWindow::GetRunningSlideshow() {
  CKestruneDlg* main = Main();
  return main && main->GetRunningSlideshow() != nullptr;
}

int CVideoMainWindow::GetSlideshowSeconds() {
  CKestruneDlg* main = Main();
  return main ? main->GetSlideshowSeconds() : 0;
}

void CVideoMainWindow::SetSlideshowSeconds(int seconds, int flag) {
  if (CKestruneDlg* main = Main()) main->SetSlideshowSeconds(seconds, flag);
}

int CVideoMainWindow::ShowVideoMonitor(int show, int bringToTop) {
  CKestruneDlg* main = Main();
  return main ? main->ShowVideoMonitor(show, bringToTop) : 0;
}

int CVideoMainWindow::ShowVideoMonitorWindow(int show, int bringToTop) {
  CKestruneDlg* main = Main();
  return main ? main->ShowVideoMonitorWindow(show, bringToTop) : 0;
}

void CVideoMainWindow::RotateSelectedPhotos(double angle) {
  if (CKestruneDlg* main = Main()) main->RotateSelectedPhotos(angle);
}

std::string CVideoMainWindow::GetKeysTextOfCommand(const char* commandName) {
  CKestruneDlg* main = Main();
  return main ? main->GetKeysTextOfCommand(commandName) : std::string();
}

bool CVideoMainWindow::IsEqualizerShown() {
  CKestruneDlg* main = Main();
  return main && main->IsEqualizerShown();
}

bool CVideoMainWindow::IsPositionDragged() {
  CKestruneDlg* main = Main();
  return main && main->IsPositionDragged();
}

void CVideoMainWindow::LeaveOptimizeMode() {
  CKestruneDlg* main = Main();
  if (IExplorerTab* tab = main ? main->GetMainTab() : nullptr; tab && tab->IsOptimizeMode()) tab->ToggleOptimizeMode();
}

bool CVideoMainWindow::IsEngineOutputOn() { return CKestruneDlg::IsEngineOutputOn(); }
