#pragma once
// The engine's view of the main window and its controller: each answer
// asks the window and the controller of the moment, so one object serves
// the whole run, before the window is made and after it has gone.

#include "engine/core/IEngineWindow.h"

class CEngineWindow final : public IEngineWindow {
 public:
  HWND GetHandle() override;
  bool IsFullscreen() override;
  HWND GetFullscreenWindow() override;
  HWND GetVideoMonitor() override;
  bool IsVideoMonitorVisible() override;
  void ShowVideoMonitorWindow(int show, int bringToTop) override;
  void ShowVideoOutput(int show, int bringToTop) override;
  bool IsSlideshowRunning() override;
  void ToggleSlideshow() override;
  CFilesListbox* GetExplorerFiles() override;
  int GetPlayerDeck() override;
  std::string GetPlayerDeckFile() override;
};
