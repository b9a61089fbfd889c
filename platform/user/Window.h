#pragma once
// The window system's record of one window. Guarded by the window system's
// lock; window procedures are always called with the lock released.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Surface.h"
#include "platform/user/Region.h"
#include "platform/user/ScrollBarState.h"
#include "platform/user/UserTypes.h"
#include "platform/user/WindowClass.h"

namespace lumira::user {

struct Window {
  HWND handle = nullptr;
  DWORD threadId = 0;
  std::shared_ptr<const WindowClass> windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  UINT_PTR id = 0;  // control id of a child; the menu handle of a top-level window
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;
  std::map<std::string, HANDLE> props;
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;  // front of the z-order first
  HFONT font = nullptr;
  HICON icon = nullptr;       // WM_SETICON, ICON_BIG
  HICON smallIcon = nullptr;  // WM_SETICON, ICON_SMALL; the desktop takes the big one first

  RECT rect{0, 0, 0, 0};    // in the parent's client coordinates; the screen's for top-level windows
  RECT client{0, 0, 0, 0};  // the client area, relative to the window's top-left corner
  RECT normal{0, 0, 0, 0};  // a maximised top-level window's rectangle before it was maximised

  Region update;  // client coordinates
  bool internalPaint = false;
  bool erase = false;
  bool frame = false;  // the non-client area waits for WM_NCPAINT
  bool painting = false;
  bool redraw = true;  // WM_SETREDRAW
  ScrollBarState scroll[2];  // SB_HORZ, SB_VERT

  bool hasShape = false;
  Region shape;  // window coordinates (SetWindowRgn)
  BYTE alpha = 255;
  COLORREF colorKey = 0;
  DWORD layeredFlags = 0;  // LWA_ bits
  bool perPixelAlpha = false;

  // Top-level windows only: the back-buffer the window and its children draw into.
  std::unique_ptr<gdi::Surface> surface;
  // Back-buffers replaced by a resize while device contexts still drew into
  // them; freed when the last of those is released.
  std::vector<std::unique_ptr<gdi::Surface>> retired;
  int liveDCs = 0;
  bool layeredUpdate = false;  // content comes from UpdateLayeredWindow, not from painting
  bool destroying = false;
  bool created = false;
};

}  // namespace lumira::user
