#pragma once
// The video monitor: the skinned floating window beside the main window
// that shows the engine's picture. The main window makes its window the
// first time it is shown and keeps it; the video output registers it at
// start. Without one, the monitor cannot be shown.

#include "platform/base/WinTypes.h"

class CWnd;
class ITransportBar;

class IVideoMonitorWindow {
 public:
  // Sent to the monitor's window after the engine showed another song or
  // picture: its displays and its layout follow.
  static constexpr UINT kRefreshMessage = 1345;
  // Sent by the main window's picture choice: the monitor shows the
  // engine's photos, or goes when the engine cannot show them.
  static constexpr UINT kShowPhotosMessage = 1348;
  // Posted after full screen ended, with kRefreshMessage.
  static constexpr UINT kFullscreenEndedMessage = 1367;
  virtual ~IVideoMonitorWindow();
  // Makes the window for `owner` when it has none; false when it cannot.
  virtual bool CreateMonitor(CWnd* owner) = 0;
  virtual HWND GetSafeHwnd() = 0;
  // Hides the window while no video source is handed to its picture.
  virtual void HideMonitor() = 0;
  // The picture takes part in rendering again and is redrawn.
  virtual void AttachMonitor() = 0;
  // The window goes (its place is remembered); the object stays.
  virtual void DestroyMonitor() = 0;
  // The displays that name what the engine shows follow it.
  virtual void UpdateCaption() {}
  // Whether the play button of video source 0 (A) or 1 (B) is checked.
  virtual bool IsSourcePlayChecked(int /*source*/) { return false; }
  // The console docked under the monitor, null while there is none.
  virtual ITransportBar* GetTransportBar() { return nullptr; }
};

// Null until registered; not owned.
IVideoMonitorWindow* GetVideoMonitorWindow();
void SetVideoMonitorWindow(IVideoMonitorWindow* monitor);
