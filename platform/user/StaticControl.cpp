// The "Static" control: text in its alignment, an icon or bitmap, a filled
// or framed rectangle, an etched line, or the owner's drawing. Without
// SS_NOTIFY it lets the pointer through to the window beneath.

#include <algorithm>
#include <cstdlib>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"

namespace lumira::user {

namespace {

// Finds the icon's real size from its bitmaps, falling back to the system icon size when there is
// no icon or it can't be queried.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  SIZE size{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
  if (!icon || !GetIconInfo(icon, &info)) return size;
  BITMAP bitmap{};
  if (info.hbmColor && GetObject(info.hbmColor, sizeof bitmap, &bitmap)) {
    size = SIZE{bitmap.bmWidth, std::abs(bitmap.bmHeight)};
  } else if (info.hbmMask && GetObject(info.hbmMask, sizeof bitmap, &bitmap)) {
    // An icon without a colour bitmap keeps two masks stacked in one, so half the height is the
    // icon's: a 32 by 64 mask means 32 by 32.
    size = SIZE{bitmap.bmWidth, std::abs(bitmap.bmHeight) / (info.hbmColor ? 1 : 2)};
  }
  // GetIconInfo creates these bitmaps for the caller, so they are freed here on every path after
  // it succeeds.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

// Handles the control's messages and remembers the picture it shows. Setting a picture just stores
// the handle and invalidates the window; Paint then picks what to draw from the style's type bits.
class StaticControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if ((StyleOf(window) & SS_TYPEMASK) == SS_ICON && create->lpszName) {
          // The title names the icon: "#<number>" or a resource name.
          LPCSTR name = create->lpszName;
          // "#101" becomes resource number 101. IS_INTRESOURCE is tested first because such a name
          // is a number in pointer form and can't be read as text.
          if (!IS_INTRESOURCE(name) && name[0] == '#') name = MAKEINTRESOURCE(std::atoi(name + 1));
          if (HICON icon = LoadIcon(create->hInstance, name)) SetIcon(window, icon);
        }
        return 0;
      }
      case WM_NCHITTEST:
        // HTTRANSPARENT passes the hit test on to the windows beneath, so a plain label does not
        // swallow clicks meant for them.
        if (!(StyleOf(window) & SS_NOTIFY)) return HTTRANSPARENT;
        return DefWindowProc(window, message, wParam, lParam);
      case WM_LBUTTONDOWN:
        if (StyleOf(window) & SS_NOTIFY) NotifyParent(window, STN_CLICKED);
        return 0;
      case WM_LBUTTONDBLCLK:
        if (StyleOf(window) & SS_NOTIFY) NotifyParent(window, STN_DBLCLK);
        return 0;
      case WM_ENABLE:
        if (StyleOf(window) & SS_NOTIFY) NotifyParent(window, wParam ? STN_ENABLE : STN_DISABLE);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case WM_SETTEXT: {
        // The default handling stores the text first; the repaint then reads the new one.
        const LRESULT result = DefWindowProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
      }
      case STM_SETICON: {
        // The previous handle goes back to the sender and is not destroyed here, so the sender
        // stays in charge of its lifetime.
        HICON old = icon_;
        SetIcon(window, reinterpret_cast<HICON>(wParam));
        return reinterpret_cast<LRESULT>(old);
      }
      case STM_GETICON:
        return reinterpret_cast<LRESULT>(icon_);
      case STM_SETIMAGE: {
        // Icons and cursors share one field, as both handle types are drawn by DrawIconEx.
        if (wParam == IMAGE_ICON || wParam == IMAGE_CURSOR) {
          HICON old = icon_;
          SetIcon(window, reinterpret_cast<HICON>(lParam));
          return reinterpret_cast<LRESULT>(old);
        }
        if (wParam != IMAGE_BITMAP) return 0;
        HBITMAP old = bitmap_;
        bitmap_ = reinterpret_cast<HBITMAP>(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
      }
      case STM_GETIMAGE:
        if (wParam == IMAGE_BITMAP) return reinterpret_cast<LRESULT>(bitmap_);
        return reinterpret_cast<LRESULT>(icon_);
      case WM_ERASEBKGND:
        // Reports the background as erased, because Paint fills it itself for text, icons and
        // bitmaps.
        return 1;
      case WM_PAINT:
        Paint(window);
        return 0;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  void SetIcon(HWND window, HICON icon) {
    icon_ = icon;
    const DWORD style = StyleOf(window);
    // The control takes the icon's size unless told to keep its own.
    if (icon && !(style & (SS_REALSIZECONTROL | SS_CENTERIMAGE))) {
      const SIZE size = (style & SS_REALSIZEIMAGE)
                            ? IconSize(icon)
                            : SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
      // The zeros for the position are ignored because of SWP_NOMOVE; just the size changes.
      SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window, nullptr, TRUE);
  }

  void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const DWORD style = StyleOf(window);
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_OWNERDRAW) {
      DRAWITEMSTRUCT draw{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(window)), 0, ODA_DRAWENTIRE,
                          IsWindowEnabled(window) ? 0u : ODS_DISABLED, window, hdc, client, 0};
      // The parent draws during this call, while the DC from BeginPaint is valid. Owner-drawn
      // controls skip the colours, the picture and the sunken edge below.
      SendMessage(GetParent(window), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
      EndPaint(window, &paint);
      return;
    }
    HBRUSH background = ControlColors(window, hdc, WM_CTLCOLORSTATIC);
    switch (type) {
      case SS_BLACKRECT:
      case SS_GRAYRECT:
      case SS_WHITERECT:
      case SS_BLACKFRAME:
      case SS_GRAYFRAME:
      case SS_WHITEFRAME: {
        const int colour = (type == SS_BLACKRECT || type == SS_BLACKFRAME)   ? COLOR_3DDKSHADOW
                           : (type == SS_GRAYRECT || type == SS_GRAYFRAME) ? COLOR_BTNSHADOW
                                                                           : COLOR_BTNHIGHLIGHT;
        // Relies on the order of the style values: the three filled rectangles come just before
        // the three frames.
        if (type <= SS_WHITERECT)
          FillRect(hdc, &client, GetSysColorBrush(colour));
        else
          FrameRect(hdc, &client, GetSysColorBrush(colour));
        break;
      }
      case SS_ETCHEDHORZ:
      case SS_ETCHEDVERT:
      case SS_ETCHEDFRAME:
        // A horizontal or vertical line is just the top or left side of an etched frame, drawn
        // along the client edge.
        DrawEdge(hdc, &client, EDGE_ETCHED,
                 type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT);
        break;
      case SS_ICON:
        if (background) FillRect(hdc, &client, background);
        if (icon_) {
          SIZE size = (style & SS_REALSIZEIMAGE) ? IconSize(icon_)
                                                 : SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
          int x = 0, y = 0;
          // An icon larger than the client gets a negative offset and is cut equally on both
          // sides: 32 in a width of 20 starts at -6. Without SS_CENTERIMAGE it sits at the top
          // left.
          if (style & SS_CENTERIMAGE) x = (client.right - size.cx) / 2, y = (client.bottom - size.cy) / 2;
          DrawIconEx(hdc, x, y, icon_, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        }
        break;
      case SS_BITMAP:
        if (background) FillRect(hdc, &client, background);
        if (bitmap_) {
          BITMAP info{};
          GetObject(bitmap_, sizeof info, &info);
          HDC source = CreateCompatibleDC(hdc);
          HGDIOBJ old = SelectObject(source, bitmap_);
          // The height can be negative for a bitmap stored top-down, so its absolute value is used
          // for centring and copying.
          const int height = std::abs(info.bmHeight);
          int x = 0, y = 0;
          if (style & SS_CENTERIMAGE) x = (client.right - info.bmWidth) / 2, y = (client.bottom - height) / 2;
          BitBlt(hdc, x, y, info.bmWidth, height, source, 0, 0, SRCCOPY);
          // Puts the old bitmap back before the DC goes, so the sender's bitmap is no longer
          // selected anywhere and can be used or deleted again.
          SelectObject(source, old);
          DeleteDC(source);
        }
        break;
      default:
        PaintText(window, hdc, client, style, background);
        break;
    }
    // Drawn last, so the content does not cover the edge.
    if (style & SS_SUNKEN) DrawEdge(hdc, &client, BDR_SUNKENOUTER, BF_RECT);
    EndPaint(window, &paint);
  }

  // Translates the control's style into DrawText flags. Left, centred and right text wraps at
  // words; the remaining types stay on one line.
  static void PaintText(HWND window, HDC hdc, RECT client, DWORD style, HBRUSH background) {
    if (background) FillRect(hdc, &client, background);
    const DWORD type = style & SS_TYPEMASK;
    UINT format = DT_EXPANDTABS;
    if (type == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
    else if (type == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
    else if (type == SS_LEFT) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // DT_VCENTER works just with a single line, so word wrapping is taken out again.
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // The ellipsis styles are values of a two-bit field, not separate flags: SS_WORDELLIPSIS has
    // both bits set. They are compared whole, as testing single bits would turn on all three.
    const DWORD ellipsis = style & SS_WORDELLIPSIS;
    if (ellipsis == SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    if (ellipsis == SS_PATHELLIPSIS) format |= DT_PATH_ELLIPSIS;
    if (ellipsis == SS_WORDELLIPSIS) format |= DT_WORD_ELLIPSIS;
    const std::string text = WindowTextOf(window);
    HGDIOBJ old = SelectObject(hdc, ControlFont(window));
    SetBkMode(hdc, TRANSPARENT);
    // Set after ControlColors has run, so a disabled control is grey whatever text colour was
    // chosen there.
    if (!IsWindowEnabled(window)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &client, format);
    SelectObject(hdc, old);
  }

  // Both handles are borrowed: the class replaces them but never deletes them.
  HICON icon_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

}  // namespace

// Ties the class name "Static" to StaticControl through ControlProc, with the arrow as its cursor.
bool RegisterStaticClass() { return RegisterControlClass("Static", &ControlProc<StaticControl>, IDC_ARROW); }

}  // namespace lumira::user
