#pragma once
// What the shortcut commands ask of the main window. The main window
// registers itself in `s_current` while it exists; with none registered the
// commands that need it do nothing.
#include "platform/base/WinTypes.h"

class IMainWindowCommands {
 public:
  virtual ~IMainWindowCommands() = default;

  virtual HWND GetMainWindowHandle() = 0;
  // The video monitor window, null when there is none.
  virtual HWND GetVideoMonitor() = 0;
  // A navigation key for the active list; VK_TAB switches the active list.
  virtual void OnListKey(UINT navigationKey, int argument, bool repeat) = 0;
  // Closes the full-screen view's menu when it shows, else leaves full
  // screen; nothing without a full-screen view.
  virtual void OnVideomonitorEscape() = 0;
  // Starts or stops playing the selection.
  virtual void PlaySelection() = 0;
  virtual void SelectNextDBSearchResult() = 0;
  virtual void SelectPrevDBSearchResult() = 0;
  virtual void OnNaviOpenNext() = 0;
  virtual void OnNaviOpenPrev() = 0;

  // The methods the multi-control rows call by name.
  virtual void OnRVDatabaseSearch() = 0;
  virtual void OnSlideshowopts() = 0;
  virtual void OnRotateLeft() = 0;
  virtual void OnRotateRight() = 0;

  static inline IMainWindowCommands* s_current = nullptr;
};
