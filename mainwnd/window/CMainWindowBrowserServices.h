#pragma once
// The main window as the browser's main window: while the window lives it
// stands in the browser's registration, so the rows size their thumbnails by
// the window's thumbnail size and start their background work; without it
// the browser takes the program for closing.
#include "browser/items/IBrowserMainWindow.h"

class CKestruneDlg;

class CMainWindowBrowserServices : public IBrowserMainWindow {
 public:
  explicit CMainWindowBrowserServices(CKestruneDlg& window) : m_window(window) {}
  ~CMainWindowBrowserServices() override;

  // Takes or gives back the registration; giving back leaves another
  // window's alone.
  void Register();
  void Unregister();

  SIZE GetThumbnailSize() override;
  SIZE GetSmallIconSize() override;
  int GetPictureDisplaySeconds() override;
  BOOL GetSkinFont(const char* section, LOGFONT* out) override;
  // The window's limit of files shown, `shown` the factor it allows.
  int GetLargeViewLimit(int count, int shown) override;

 private:
  CKestruneDlg& m_window;
};
