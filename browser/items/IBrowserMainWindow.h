#pragma once
// What the browser's rows and lists ask of the main window. The main window
// stands above the browser and registers itself once it exists; until then
// the answers below are the main window's own defaults.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class IBrowserMainWindow {
 public:
  static constexpr int kDefaultThumbnailSize = 96;
  static constexpr int kDefaultSmallIcon = 16;
  static constexpr int kDefaultPictureSeconds = 5;

  virtual ~IBrowserMainWindow() = default;
  virtual SIZE GetThumbnailSize() = 0;
  virtual SIZE GetSmallIconSize() = 0;
  // The slideshow's display time of one picture.
  virtual int GetPictureDisplaySeconds() = 0;
  // The skin's font of a section; FALSE while the window has no skin.
  virtual BOOL GetSkinFont(const char* /*section*/, LOGFONT* /*out*/) { return FALSE; }
  // How many of `count` files a large view shows; the window may ask the
  // user to show fewer. `shown` is how many the view already holds.
  virtual int GetLargeViewLimit(int count, int /*shown*/) { return count; }
};

// The registered window (not owned), or null.
IBrowserMainWindow* GetBrowserMainWindow();
void SetBrowserMainWindow(IBrowserMainWindow* window);
// The window's answers, or the defaults without one.
SIZE GetMainThumbnailSize();
SIZE GetMainSmallIconSize();
int GetMainPictureDisplaySeconds();
