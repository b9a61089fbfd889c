#pragma once
// What the players, the setups and the playlists ask of the main window,
// which stands above playback. The program's entry registers the window's
// answers (CPlaybackWindow) for the whole run. While none is registered
// playback acts as though no window stood: messages for the window are
// dropped, dialogs have no owner, a slideshow is started and stopped by
// its player alone and a folder slideshow does not start.

#include "platform/base/WinTypes.h"

class CWnd;

class IPlaybackWindow {
 public:
  virtual ~IPlaybackWindow() = default;
  // The window as the owner of dialogs and message boxes; null while there
  // is none.
  virtual CWnd* GetOwner() = 0;
  // The window's handle, where workers post; null while it has none.
  virtual HWND GetHandle() = 0;
  virtual bool IsFullscreen() = 0;
  // The full-screen view's window while full screen is on, else null.
  virtual HWND GetFullscreenWindow() = 0;
  // The video monitor shows the slide on show.
  virtual void RefreshVideoMonitor() = 0;
  // "Start slideshow" pressed, and its button told the slideshow's state.
  virtual void ToggleSlideshow() = 0;
  virtual void UpdateSlideshowButton() = 0;
  // A deck's request for full screen is done with.
  virtual void ClearFullscreenRequest() = 0;
  // The explorer goes to `path`'s folder with its row selected; false when
  // it cannot.
  virtual bool ShowPathInExplorer(const char* path) = 0;
};

namespace playback {

// Not owned; null unregisters. Any thread may ask.
void SetWindow(IPlaybackWindow* window);
IPlaybackWindow* GetWindow();
// The registered window's handle; null without one. For a post from any
// thread.
HWND GetWindowHandle();
// The registered window as a dialog's owner; null without one.
CWnd* GetWindowOwner();

}  // namespace playback
