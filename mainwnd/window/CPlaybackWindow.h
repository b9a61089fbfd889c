#pragma once
// Playback's view of the main window: each answer asks the window of the
// moment, so one object serves the whole run, before the window is made
// and after it has gone.

#include "playback/service/IPlaybackWindow.h"

class CPlaybackWindow final : public IPlaybackWindow {
 public:
  CWnd* GetOwner() override;
  HWND GetHandle() override;
  bool IsFullscreen() override;
  HWND GetFullscreenWindow() override;
  void RefreshVideoMonitor() override;
  void ToggleSlideshow() override;
  void UpdateSlideshowButton() override;
  void ClearFullscreenRequest() override;
  bool ShowPathInExplorer(const char* path) override;
};
