#pragma once
// What the engine's commands and overlays ask of the main window and its
// controller, which stand above the engine. The program's entry registers
// the window's answers (CEngineWindow) for the whole run, apart from the
// engine's other services, which tests set and reset on their own. The
// engine's changes reach the window's listeners (the optimisation panels'
// buttons among them) as message 1345 posted to this window's handle.
// While none is registered the engine acts as though no window stood: it
// renders no frame and posts no change, its dialogs have no owner of the
// window's, a slideshow never runs, "Apply to all" has no list of photos,
// the video monitor cannot be shown, and the overlays name deck 0.

#include <string>

#include "platform/base/WinTypes.h"

class CFilesListbox;

class IEngineWindow {
 public:
  virtual ~IEngineWindow() = default;
  // The window's handle; null while it has none.
  virtual HWND GetHandle() = 0;
  virtual bool IsFullscreen() = 0;
  // The full-screen view's window while full screen is on, else null.
  virtual HWND GetFullscreenWindow() = 0;
  // The video monitor's window; null while there is none.
  virtual HWND GetVideoMonitor() = 0;
  virtual bool IsVideoMonitorVisible() = 0;
  // `bringToTop` 1 raises the monitor above the window.
  virtual void ShowVideoMonitorWindow(int show, int bringToTop) = 0;
  // The video output shown or hidden where it goes now: the full-screen
  // view, until the separate monitor was used, then the monitor.
  virtual void ShowVideoOutput(int show, int bringToTop) = 0;
  // Whether a slideshow runs, and "Start slideshow" pressed again.
  virtual bool IsSlideshowRunning() = 0;
  virtual void ToggleSlideshow() = 0;
  // The explorer's list of files; null while it shows none.
  virtual CFilesListbox* GetExplorerFiles() = 0;
  // The deck the playlist player plays (0 or 1) and that deck's file
  // (empty when it plays none). Called from the engine's thread.
  virtual int GetPlayerDeck() = 0;
  virtual std::string GetPlayerDeckFile() = 0;
};

namespace engine {

// Not owned; null unregisters. Any thread may ask.
void SetWindow(IEngineWindow* window);
IEngineWindow* GetWindow();

}  // namespace engine
