#pragma once
// The full-screen view's top tool bar: leave, minimise and help, the File,
// Edit and View menus, and the picture's name, information and zoom.

#include <functional>

#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/label/CRV_Static.h"
#include "video/fullscreen/CFullscreenToolbarWnd.h"

class CRV_Menu;
class CVazazORShortcutManager;

class CFullscreenTopWnd : public CFullscreenToolbarWnd {
 public:
  enum : UINT {
    kExitId = 3200,
    kMinimizeId = 3304,
    kHelpId = 3603,
    kFileMenuId = 3267,
    kEditMenuId = 3249,
    kViewMenuId = 3305,
    kFilenameId = 3600,
    kFileInfoId = 3601,
    kZoomInfoId = 3602,
  };
  static constexpr UINT kHelpCommand = 57670;

  explicit CFullscreenTopWnd(CFullscreenWnd& owner) : CFullscreenToolbarWnd(owner) {}

  void GetRects(const RECT& client, RECT& hidden, RECT& shown, RECT& trigger) override;
  void OnRefresh(unsigned mask) override;
  // The zoom line for a zoom factor: empty for none.
  static CString ZoomText(double zoom);
  // The View menu: the video monitor's sizes as the full-screen view shows
  // them, then the view's own switches; false without a video monitor.
  static bool BuildViewMenu(CRV_Menu& menu);
  enum : UINT { kToolbarAlwaysVisibleCommand = 3303 };

 protected:
  void CreateControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowViewMenu();
  // A menu of the photo commands at the bottom-left corner of a button,
  // while the bars stay in.
  void ShowHubMenu(CRV_UniButton& button, const std::function<void(CVazazORShortcutManager&, POINT)>& show);
  CRV_UniButton m_exit, m_minimize, m_help, m_fileMenu, m_editMenu, m_viewMenu;
  CRV_Static m_filename, m_fileInfo, m_zoomInfo;
};
