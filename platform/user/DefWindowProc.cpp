// What a window does with a message its procedure leaves alone.

#include <algorithm>
#include <cstring>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/ScrollBarParts.h"
#include "platform/user/User.h"
#include "platform/user/WindowInternals.h"
#include "platform/user/WindowSystem.h"

using lumira::user::Window;
using lumira::user::WindowSystem;

namespace {

HBRUSH BrushOf(HBRUSH background) {
  // A class brush may be a system colour index plus one.
  const auto value = reinterpret_cast<uintptr_t>(background);
  if (value > 0 && value <= 31) return GetSysColorBrush(static_cast<int>(value - 1));
  return background;
}

// The standard cursor over a part of a window's frame.
LPCSTR BorderCursor(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
  }
}

// Shift+F10 and the menu key ask for the context menu without a pointer
// position: lParam is -1, and the window chooses where to show it.
void ContextMenuFromKeyboard(HWND window) {
  SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), static_cast<LPARAM>(0xFFFFFFFFu));
}

LRESULT HitTest(HWND window, POINT screen) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&client, origin.x, origin.y);
  if (!PtInRect(&outer, screen)) return HTNOWHERE;
  if (PtInRect(&client, screen)) return HTCLIENT;
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE));
  const RECT insets = lumira::user::FrameInsets(style, exStyle);
  const int edge = insets.left;
  if (style & WS_THICKFRAME) {
    const bool left = screen.x < outer.left + edge, right = screen.x >= outer.right - edge;
    const bool top = screen.y < outer.top + edge, bottom = screen.y >= outer.bottom - edge;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  for (int bar : {SB_VERT, SB_HORZ}) {
    RECT part = lumira::user::WindowBarRect(window, bar);
    OffsetRect(&part, outer.left, outer.top);
    if (PtInRect(&part, screen)) return bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
  }
  if ((style & WS_CAPTION) == WS_CAPTION && screen.y < client.top && screen.y >= outer.top + edge) {
    const int button = GetSystemMetrics(SM_CYCAPTION);
    if ((style & WS_SYSMENU) && screen.x >= outer.right - edge - button) return HTCLOSE;
    return HTCAPTION;
  }
  return HTBORDER;
}

void PaintBorders(HWND window, DWORD style, const RECT& insets);

void PaintFrame(HWND window) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE));
  const RECT insets = lumira::user::FrameInsets(style, exStyle);
  if (insets.left != 0 || insets.top != 0) PaintBorders(window, style, insets);
  if (style & (WS_VSCROLL | WS_HSCROLL)) {
    HDC bars = GetWindowDC(window);
    lumira::user::PaintWindowBars(window, bars);
    ReleaseDC(window, bars);
  }
}

void PaintBorders(HWND window, DWORD style, const RECT& insets) {
  RECT outer{};
  GetWindowRect(window, &outer);
  OffsetRect(&outer, -outer.left, -outer.top);
  HDC hdc = GetWindowDC(window);
  RECT client{outer.left + insets.left, outer.top + insets.top, outer.right - insets.right,
              outer.bottom - insets.bottom};
  ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
  FillRect(hdc, &outer, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(hdc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const int edge = insets.left;
    RECT caption{edge, edge, outer.right - edge, client.top};
    const bool active = GetActiveWindow() == window;
    FillRect(hdc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    char text[256];
    GetWindowText(window, text, sizeof text);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    caption.left += 4;
    DrawText(hdc, text, -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(hdc, old);
  }
  ReleaseDC(window, hdc);
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& system = WindowSystem::Instance();
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CANCELMODE:
      // Ends a running popup menu and any capture the window holds.
      EndMenu();
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    case WM_NCCALCSIZE: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return 0;
      const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
      const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE));
      const RECT insets = lumira::user::FrameInsets(style, exStyle);
      rect->left += insets.left, rect->top += insets.top, rect->right -= insets.right, rect->bottom -= insets.bottom;
      // The bars take their width from the client area while there is room for them.
      if ((style & WS_VSCROLL) && rect->right - rect->left >= GetSystemMetrics(SM_CXVSCROLL)) {
        if (exStyle & WS_EX_LEFTSCROLLBAR)
          rect->left += GetSystemMetrics(SM_CXVSCROLL);
        else
          rect->right -= GetSystemMetrics(SM_CXVSCROLL);
      }
      if ((style & WS_HSCROLL) && rect->bottom - rect->top >= GetSystemMetrics(SM_CYHSCROLL))
        rect->bottom -= GetSystemMetrics(SM_CYHSCROLL);
      return 0;
    }
    case WM_NCHITTEST:
      return HitTest(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
      PaintFrame(window);
      return 0;
    case WM_NCACTIVATE:
      lumira::user::InvalidateFrame(window);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = nullptr;
      {
        std::lock_guard lock(system.Mutex());
        if (Window* w = system.Find(window)) brush = BrushOf(w->windowClass->background);
      }
      if (!brush) return 0;
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_SETTEXT: {
      std::lock_guard lock(system.Mutex());
      Window* w = system.Find(window);
      if (!w) return FALSE;
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      w->frame = true;
      return TRUE;
    }
    case WM_SETICON: {
      HICON old = nullptr;
      {
        std::lock_guard lock(system.Mutex());
        Window* w = system.Find(window);
        if (!w) return 0;
        HICON& slot = wParam == ICON_SMALL ? w->smallIcon : w->icon;
        old = slot;
        slot = reinterpret_cast<HICON>(lParam);
      }
      lumira::user::TopLevelChanged(window);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: {
      std::lock_guard lock(system.Mutex());
      Window* w = system.Find(window);
      if (!w) return 0;
      return reinterpret_cast<LRESULT>(wParam == ICON_SMALL ? w->smallIcon : w->icon);
    }
    case WM_GETTEXT: {
      std::lock_guard lock(system.Mutex());
      Window* w = system.Find(window);
      auto* out = reinterpret_cast<char*>(lParam);
      if (!w || !out || wParam == 0) return 0;
      const size_t length = std::min<size_t>(wParam - 1, w->text.size());
      std::memcpy(out, w->text.data(), length);
      out[length] = '\0';
      return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard lock(system.Mutex());
      Window* w = system.Find(window);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_SETFONT: {
      {
        std::lock_guard lock(system.Mutex());
        if (Window* w = system.Find(window)) w->font = reinterpret_cast<HFONT>(wParam);
      }
      if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: {
      std::lock_guard lock(system.Mutex());
      Window* w = system.Find(window);
      return w ? reinterpret_cast<LRESULT>(w->font) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
      if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(window, SW_MINIMIZE);
      if ((wParam & 0xFFF0) == SC_MAXIMIZE) ShowWindow(window, SW_MAXIMIZE);
      if ((wParam & 0xFFF0) == SC_RESTORE) ShowWindow(window, SW_RESTORE);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29)))
        PostMessage(GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      if (wParam == static_cast<WPARAM>(VK_F10) && GetKeyState(VK_SHIFT) < 0) ContextMenuFromKeyboard(window);
      return 0;
    case WM_KEYUP:
      if (wParam == static_cast<WPARAM>(VK_APPS)) ContextMenuFromKeyboard(window);
      return 0;
    case WM_RBUTTONUP: {
      // The context menu follows the release of the right button, at the
      // pointer's place on the screen.
      POINT screen{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      ClientToScreen(window, &screen);
      SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                  MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
      return 0;
    }
    case WM_NCRBUTTONUP:
      SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), lParam);
      return 0;
    case WM_NCLBUTTONDOWN:
      if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL))
        lumira::user::TrackScrollBar(window, wParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ,
                                     POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (wParam == static_cast<WPARAM>(HTCLOSE)) PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!pos) return 0;
      RECT client;
      GetClientRect(window, &client);
      POINT origin{0, 0};
      ClientToScreen(window, &origin);
      if (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(window), &origin);
      if (!(pos->flags & SWP_NOMOVE)) SendMessage(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      if (!(pos->flags & SWP_NOSIZE))
        SendMessage(window, WM_SIZE,
                    IsZoomed(window) ? SIZE_MAXIMIZED : IsIconic(window) ? SIZE_MINIMIZED : SIZE_RESTORED,
                    MAKELPARAM(client.right, client.bottom));
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(window)) {
        HWND focus = GetFocus();
        if (!focus || (focus != window && !IsChild(window, focus))) SetFocus(window);
      }
      return 0;
    case WM_MOUSEACTIVATE: {
      HWND parent = (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
      if (parent) {
        const LRESULT result = SendMessage(parent, message, wParam, lParam);
        if (result) return result;
      }
      return MA_ACTIVATE;
    }
    case WM_SETCURSOR: {
      HWND parent = (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
      if (parent && SendMessage(parent, message, wParam, lParam)) return TRUE;
      if (LOWORD(lParam) == HTCLIENT) {
        HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtr(window, GCLP_HCURSOR));
        if (cursor) {
          SetCursor(cursor);
          return TRUE;
        }
      }
      if (LOWORD(lParam) != HTCLIENT) SetCursor(LoadCursor(nullptr, BorderCursor(static_cast<SHORT>(LOWORD(lParam)))));
      return FALSE;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU: {
      HWND parent = (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
      if (parent) return SendMessage(parent, message, wParam, lParam);
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HDC hdc = reinterpret_cast<HDC>(wParam);
      const bool edit = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      SetTextColor(hdc, GetSysColor(edit ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
      SetBkColor(hdc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_SETREDRAW: {
      std::lock_guard lock(system.Mutex());
      if (Window* w = system.Find(window)) w->redraw = wParam != 0;
      return 0;
    }
    case WM_PRINTCLIENT:
    case WM_PRINT:
      return 0;
    default:
      return 0;
  }
}
