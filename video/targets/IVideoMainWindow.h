#pragma once
// What the video windows (the monitor, the full-screen view, the previews,
// the consoles) ask of the main window, which stands above video. The
// program's entry registers the window's answers (CVideoMainWindow) for the
// whole run; they ask the window of the moment. While none is registered,
// or while no main window exists, MainWindow() gives null and the video
// windows act as though no main window stood; the engine's output then
// counts as off.

#include <string>

#include "platform/base/WinTypes.h"

class CWnd;
class IKestruneDlg;

class IVideoMainWindow {
 public:
  virtual ~IVideoMainWindow() = default;
  // The main window as the owner of dialogs; null while there is none.
  virtual CWnd* GetWnd() = 0;
  virtual HWND GetSafeHwnd() = 0;
  virtual BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;
  virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;
  virtual void SetFocus() = 0;
  // Whether the window's layout is done (it tells its ready listeners then).
  virtual bool IsReady() = 0;
  virtual void AddReadyListener(IKestruneDlg* listener) = 0;
  virtual void RemoveReadyListener(IKestruneDlg* listener) = 0;
  virtual bool IsFullscreen() = 0;
  // The exclusive output covers the display (`covered`) or gave it back.
  virtual void SetFullscreenState(bool covered) = 0;
  virtual bool GetRunningSlideshow() = 0;
  virtual int GetSlideshowSeconds() = 0;
  virtual void SetSlideshowSeconds(int seconds, int flag) = 0;
  // The monitor with its flag, and the monitor's window alone.
  virtual int ShowVideoMonitor(int show, int bringToTop) = 0;
  virtual int ShowVideoMonitorWindow(int show, int bringToTop) = 0;
  virtual void RotateSelectedPhotos(double angle) = 0;
  // The keys of the command named `commandName`, as a menu shows them.
  virtual std::string GetKeysTextOfCommand(const char* commandName) = 0;
  virtual bool IsEqualizerShown() = 0;
  // Whether the user drags the window's position fader.
  virtual bool IsPositionDragged() = 0;
  // The explorer tab leaves its optimisation mode when it is in it.
  virtual void LeaveOptimizeMode() = 0;
  // Whether the engine's picture shows in the video windows (else the
  // decks' players show their films there); a setting of the whole run.
  virtual bool IsEngineOutputOn() = 0;
};

namespace video {

// Not owned; null unregisters. Any thread may ask.
void SetMainWindow(IVideoMainWindow* window);
// The registered answers while a main window exists, else null.
IVideoMainWindow* MainWindow();
// The registered answer; false while none is registered.
bool IsEngineOutputOn();

}  // namespace video
