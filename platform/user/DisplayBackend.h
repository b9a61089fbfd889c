#pragma once
// What the window system asks of a display: to show its top-level windows.
// The headless display keeps them in memory; the SDL display gives each one
// a window of the desktop. All calls come on the thread that owns the
// window, with the window system's lock released.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/user/DisplayModes.h"

namespace lumira::user {

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // The screen's size in pixels.
  virtual SIZE ScreenSize() const = 0;
  // A top-level window was shown, hidden, moved, resized or restyled.
  virtual void WindowChanged(HWND window) = 0;
  // Pixels of a top-level window's back-buffer changed.
  virtual void SurfaceChanged(HWND window) = 0;
  virtual void WindowDestroyed(HWND window) = 0;
  virtual void CursorChanged(HCURSOR cursor) = 0;
  // True when typed text comes from the display as text (InjectText), so
  // that keys with text make no characters of their own.
  virtual bool DeliversTypedText() const { return false; }

  // The displays and their modes (see DisplayModes.h); a display without
  // its own answers with one display and a fixed list of modes, whose
  // switches succeed for the modes listed. GUI thread.
  virtual std::vector<std::string> DisplayNames() const;
  // One display over the whole screen unless the display knows better.
  virtual std::vector<MonitorArea> MonitorAreas() const;
  virtual std::vector<DisplayMode> DisplayModes(int display) const;
  virtual DisplayMode DesktopMode(int display) const;
  virtual int SetExclusiveMode(HWND window, int display, const DisplayMode& mode);
  virtual void RestoreDesktopMode(HWND window);
  virtual std::string DisplayErrorText() const { return error_; }
  // Shows an output surface's pixels over the whole of `window` (the
  // exclusive output's frames); false when the display keeps no picture
  // of its own. GUI thread.
  virtual bool PresentSurface(HWND, const OutputSurface&) { return false; }
  // Whether the display lost the pictures of `window`'s surfaces since it
  // was last asked (its render targets were reset).
  virtual bool TakeSurfaceLoss(HWND) { return false; }

 protected:
  std::string error_;
};

// Whether windows of the calling thread wait to be drawn (a WM_PAINT is
// due): a display shows their pictures once they are.
bool PaintsPendingOnThisThread();

}  // namespace lumira::user
