#pragma once
// The video windows' view of the main window: each answer asks the window
// of the moment, so one object serves the whole run, before the window is
// made and after it has gone.

#include "video/targets/IVideoMainWindow.h"

class CVideoMainWindow final : public IVideoMainWindow {
 public:
  CWnd* GetWnd() override;
  HWND GetSafeHwnd() override;
  BOOL PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetFocus() override;
  bool IsReady() override;
  void AddReadyListener(IKestruneDlg* listener) override;
  void RemoveReadyListener(IKestruneDlg* listener) override;
  bool IsFullscreen() override;
  void SetFullscreenState(bool covered) override;
  bool GetRunningSlideshow() override;
  int GetSlideshowSeconds() override;
  void SetSlideshowSeconds(int seconds, int flag) override;
  int ShowVideoMonitor(int show, int bringToTop) override;
  int ShowVideoMonitorWindow(int show, int bringToTop) override;
  void RotateSelectedPhotos(double angle) override;
  std::string GetKeysTextOfCommand(const char* commandName) override;
  bool IsEqualizerShown() override;
  bool IsPositionDragged() override;
  void LeaveOptimizeMode() override;
  bool IsEngineOutputOn() override;
};
