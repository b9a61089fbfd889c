#pragma once
// The full-screen view of the main window: a popup over the whole display
// that shows the engine's picture with tool bars sliding in at the edges.
// The main window keeps one for its whole life and opens and closes its
// window each time full screen is switched; the video output registers it
// at start. Without one, full screen cannot be switched on.

#include "platform/base/WinTypes.h"

class CWnd;
class ITransportBar;

class IFullscreenView {
 public:
  virtual ~IFullscreenView();
  // Before the window is made: whose keys the picture forwards, and how it
  // renders.
  virtual void SetupScreen(CWnd* owner, int renderMode) = 0;
  // The popup over `rect`, owned by `parent`; false when it cannot be made.
  virtual bool CreateView(CWnd* parent, const RECT& rect) = 0;
  // Whether the picture takes part in rendering.
  virtual void ActivateScreen() = 0;
  virtual void DeactivateScreen() = 0;
  // Asks the window to close; 0 when it closed (the answer to WM_CLOSE).
  virtual LRESULT Close() = 0;
  virtual HWND GetSafeHwnd() = 0;
  // The view's audio bar, null while the view has no window.
  virtual ITransportBar* GetTransportBar() = 0;
  // The optimisation dialog beside the picture opens or closes.
  virtual void ToggleOptimize() = 0;
};

// Null until registered; not owned.
IFullscreenView* GetFullscreenView();
void SetFullscreenView(IFullscreenView* view);
