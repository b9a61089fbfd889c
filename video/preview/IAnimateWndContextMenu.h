#pragma once
// The context menu of the windows that show the engine's picture large
// (the full-screen view and the video monitor), and their change-page-by-
// click mode: with "Fullscreen"/"UseButtonsForSelect" on, a left click
// steps to the next picture, a short right click steps one picture in the
// active list and a right press held for half a second opens the menu.
// The deriving window hands its mouse messages here and supplies what a
// click opens and which items its menu keeps.

#include "platform/base/WinTypes.h"

class CRV_Menu;
class CWnd;

class IAnimateWndContextMenu {
 public:
  static constexpr UINT kMenuId = 1120;
  static constexpr UINT kHoldTimer = 161;
  static constexpr UINT kHoldMs = 500;
  enum : UINT {
    kCloseMonitorCommand = 35230,
    kNextImageCommand = 35231,
    kPreviousImageCommand = 35232,
    kClickModeCommand = 32607,
    kTextOptionsCommand = 35233,
    kOptimizeCommand = 35020,
    kWholePictureCommand = 32640,
    kOptimizeInMonitorCommand = 32652,
  };
  // Where a menu opened in click mode moves from the pointer, so that the
  // pointer does not rest on its first item.
  static constexpr POINT kClickModeMenuShift{-5, -48};

  IAnimateWndContextMenu();
  virtual ~IAnimateWndContextMenu();
  IAnimateWndContextMenu(const IAnimateWndContextMenu&) = delete;
  IAnimateWndContextMenu& operator=(const IAnimateWndContextMenu&) = delete;

  // `point` in screen coordinates.
  virtual void AdjustMenuPoint(POINT& point, CWnd* window);
  virtual int IsClickMode();
  // Opens the deriving window's menu for a click at `value` (the mouse
  // message's packed client point).
  virtual void OnClickCommand(CWnd* window, LPARAM value) = 0;
  // `point` in `window`'s client coordinates.
  virtual void ShowContextMenu(POINT point, CWnd* window);
  virtual int OnLeftButtonDown(CWnd* window, LPARAM value);
  virtual void OnLeftButtonUp(CWnd* window, LPARAM value);
  virtual void OnRightButtonDown(CWnd* window, LPARAM value, HWND handle);
  virtual void OnRightButtonUp(CWnd* window, LPARAM value, HWND handle);
  virtual void OnTimer(UINT_PTR id, HWND handle);
  // The deriving window removes or checks items of its menu.
  virtual void AddMenuItems(CRV_Menu& menu) = 0;

  // Menu 1120 with the deriving window's changes, the check of the click
  // mode and the keys of the commands, ready to be shown.
  void BuildContextMenu(CRV_Menu& menu, CWnd* window);

  // The change-page-by-click setting.
  static bool GetClickModeSetting();
  // Flips it; the new value.
  static bool ToggleClickMode();
  // To the main window: the next or the previous picture of its active
  // list.
  void SendNextPicture();
  void SendPreviousPicture();

 protected:
  virtual void SendToMainWindow(UINT message, WPARAM wParam);
  // Whether a song setup of the main controller shows a video.
  virtual bool IsSetupVideoLoaded() const;

 private:
  BYTE m_holdFired = 0;
  BYTE m_rightDown = 0;
  CWnd* m_heldWindow = nullptr;
  LPARAM m_heldValue = 0;
  CWnd* m_leftWindow = nullptr;
  LPARAM m_leftValue = 0;
};
