/*
 * Passes what the video windows ask of the main window on to the main dialog. Most methods wrap
 * one dialog call in a lambda and hand it to Ask, with the value to answer when there is no
 * dialog, or to Tell when nothing is to be answered. No method keeps a dialog pointer between
 * calls, so the object holds no state that could go stale.
 */
#include "mainwnd/window/CVideoMainWindow.h"

#include "mainwnd/window/IExplorerTab.h"
#include "mainwnd/window/MainWindowAnswers.h"
#include "video/preview/IKestruneDlg.h"

using mainwindow::Ask;
using mainwindow::Tell;

CWnd* CVideoMainWindow::GetWnd() { return CKestruneDlg::GetMainDlg(); }

HWND CVideoMainWindow::GetSafeHwnd() { return mainwindow::Handle(); }

BOOL CVideoMainWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // FALSE is also what a failed post returns, so callers need a single test for both cases.
  return Ask([=](CKestruneDlg& main) { return main.PostMessage(message, wParam, lParam); }, BOOL{FALSE});
}

LRESULT CVideoMainWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A 0 from here may be the fallback or the handler's own result; callers cannot tell them apart.
  return Ask([=](CKestruneDlg& main) { return main.SendMessage(message, wParam, lParam); }, LRESULT{0});
}

void CVideoMainWindow::SetFocus() {
  Tell([](CKestruneDlg& main) { main.SetFocus(); });
}

bool CVideoMainWindow::IsReady() {
  return Ask([](CKestruneDlg& main) { return main.IsReady(); }, false);
}

void CVideoMainWindow::AddReadyListener(IKestruneDlg* listener) {
  Tell([listener](CKestruneDlg& main) { main.CListenerAccu<IKestruneDlg>::AddListener(listener); });
}

void CVideoMainWindow::RemoveReadyListener(IKestruneDlg* listener) {
  // Names the same listener base as AddReadyListener, so the removal works on the list that method
  // filled.
  Tell([listener](CKestruneDlg& main) { main.CListenerAccu<IKestruneDlg>::RemoveListener(listener); });
}

bool CVideoMainWindow::IsFullscreen() { return mainwindow::IsFullscreen(); }

void CVideoMainWindow::SetFullscreenState(bool covered) {
  Tell([covered](CKestruneDlg& main) { main.SetFullscreenState(covered); });
}

bool CVideoMainWindow::GetRunningSlideshow() {
  // Only whether the pointer is null leaves this method, so callers never hold the slideshow
  // object itself.
  return Ask([](CKestruneDlg& main) { return main.GetRunningSlideshow() != nullptr; }, false);
}

int CVideoMainWindow::GetSlideshowSeconds() {
  return Ask([](CKestruneDlg& main) { return main.GetSlideshowSeconds(); }, 0);
}

void CVideoMainWindow::SetSlideshowSeconds(int seconds, int flag) {
  Tell([=](CKestruneDlg& main) { main.SetSlideshowSeconds(seconds, flag); });
}

int CVideoMainWindow::ShowVideoMonitor(int show, int bringToTop) {
  return Ask([=](CKestruneDlg& main) { return main.ShowVideoMonitor(show, bringToTop); }, 0);
}

int CVideoMainWindow::ShowVideoMonitorWindow(int show, int bringToTop) {
  return Ask([=](CKestruneDlg& main) { return main.ShowVideoMonitorWindow(show, bringToTop); }, 0);
}

void CVideoMainWindow::RotateSelectedPhotos(double angle) {
  Tell([angle](CKestruneDlg& main) { main.RotateSelectedPhotos(angle); });
}

std::string CVideoMainWindow::GetKeysTextOfCommand(const char* commandName) {
  // The pointer is captured, not the text, which is enough because the lambda has to run before
  // this method can return its result.
  return Ask([commandName](CKestruneDlg& main) { return main.GetKeysTextOfCommand(commandName); }, std::string());
}

bool CVideoMainWindow::IsEqualizerShown() {
  return Ask([](CKestruneDlg& main) { return main.IsEqualizerShown(); }, false);
}

bool CVideoMainWindow::IsPositionDragged() {
  return Ask([](CKestruneDlg& main) { return main.IsPositionDragged(); }, false);
}

void CVideoMainWindow::LeaveOptimizeMode() {
  Tell([](CKestruneDlg& main) {
    // The mode can only be toggled, so it is tested first: without the test, a call outside
    // optimize mode would switch it on.
    if (IExplorerTab* tab = main.GetMainTab(); tab && tab->IsOptimizeMode()) tab->ToggleOptimizeMode();
  });
}

bool CVideoMainWindow::IsEngineOutputOn() { return CKestruneDlg::IsEngineOutputOn(); }
