// The "ScrollBar" control: a bar of its own, drawn and tracked like the
// window bars, telling its parent with WM_HSCROLL/WM_VSCROLL.

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"
#include "platform/user/ScrollBarParts.h"

namespace lumira::user {

namespace {

// Holds one scroll bar's state and answers its messages. Paint works the layout out anew from
// state_ and the client size, so no geometry has to be kept in step when either changes. Keys do
// not move the bar: they tell the parent, which has to set the new position itself.
class ScrollBarControl {
 public:
  ScrollBarControl() {
    // A control's range is empty until set.
    state_.max = 0;
    state_.set = true;
  }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        Align(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
      case WM_PAINT:
        Paint(window);
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_LBUTTONDOWN: {
        // A click takes the focus only if the bar is a tab stop.
        if (StyleOf(window) & WS_TABSTOP) SetFocus(window);
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &p);
        TrackScrollBar(window, SB_CTL, p);
        return 0;
      }
      case WM_KEYDOWN:
        Key(window, static_cast<int>(wParam));
        return 0;
      case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move between its controls and Key
        // would not see them.
        return DLGC_WANTARROWS;
      case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!info) return 0;
        state_.Apply(*info);
        if (wParam) InvalidateRect(window, nullptr, FALSE);
        // Read after Apply, so this is the position as it now stands; SBM_SETPOS and SBM_SETRANGE
        // answer the one before the change.
        return state_.pos;
      }
      case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info) return FALSE;
        state_.Fill(*info);
        return TRUE;
      }
      case SBM_SETPOS: {
        const int old = state_.pos;
        Set(window, SCROLLINFO{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0}, lParam != 0);
        return old;
      }
      case SBM_GETPOS:
        return state_.pos;
      case SBM_SETRANGE:
      case SBM_SETRANGEREDRAW: {
        const int old = state_.pos;
        Set(window, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0},
            message == SBM_SETRANGEREDRAW);
        return old;
      }
      case SBM_GETRANGE:
        if (auto* min = reinterpret_cast<int*>(wParam)) *min = state_.min;
        if (auto* max = reinterpret_cast<int*>(lParam)) *max = state_.max;
        return 0;
      case SBM_ENABLE_ARROWS: {
        const UINT next = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        // FALSE tells the caller that nothing changed, and the repaint is saved.
        if (next == state_.disabledArrows) return FALSE;
        state_.disabledArrows = next;
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
      }
      case kSbmSetTracking:
        // Bit 0 of wParam is the tracking flag and bits 8 to 15 are the pressed part, so 0x0301
        // means tracking with part 3 pressed.
        state_.tracking = (wParam & 1) != 0;
        state_.trackPos = static_cast<int>(lParam);
        state_.pressed = static_cast<int>((wParam >> 8) & 0xFF);
        InvalidateRect(window, nullptr, FALSE);
        // Paints at once instead of waiting for the queue to run empty, so the bar keeps up with
        // the mouse.
        UpdateWindow(window);
        return 0;
      case kSbmGetState:
        if (auto* out = reinterpret_cast<ScrollBarState*>(lParam)) *out = state_;
        return 0;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  void Set(HWND window, const SCROLLINFO& info, bool redraw) {
    state_.Apply(info);
    if (redraw) InvalidateRect(window, nullptr, FALSE);
  }

  // SBS_*ALIGN: the bar keeps the standard thickness at one edge of the
  // rectangle it was made with.
  static void Align(HWND window, const CREATESTRUCT& create) {
    const DWORD style = static_cast<DWORD>(create.style);
    const bool vertical = (style & SBS_VERT) != 0;
    // The top and bottom alignment styles share their values with left and right, so this test
    // covers horizontal bars too. Without an alignment, or as a size box, the window keeps its
    // rectangle.
    if (!(style & (SBS_LEFTALIGN | SBS_RIGHTALIGN)) || (style & SBS_SIZEBOX)) return;
    int x = create.x, y = create.y, cx = create.cx, cy = create.cy;
    if (vertical) {
      const int width = GetSystemMetrics(SM_CXVSCROLL);
      // With x = 10, cx = 50 and a thickness of 17, the bar moves to x = 43, and its right edge
      // stays at 60.
      if (style & SBS_RIGHTALIGN) x += cx - width;
      cx = width;
    } else {
      const int height = GetSystemMetrics(SM_CYHSCROLL);
      if (style & SBS_BOTTOMALIGN) y += cy - height;
      cy = height;
    }
    SetWindowPos(window, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    ControlColors(window, hdc, WM_CTLCOLORSCROLLBAR);
    RECT client;
    GetClientRect(window, &client);
    const bool vertical = (StyleOf(window) & SBS_VERT) != 0;
    PaintScrollBar(hdc, ScrollBarLayout::Of(client, vertical, state_), state_, static_cast<ScrollPart>(state_.pressed),
                   IsWindowEnabled(window) != FALSE);
    EndPaint(window, &paint);
  }

  void Key(HWND window, int key) {
    const bool vertical = (StyleOf(window) & SBS_VERT) != 0;
    // -1 stands for no action, as 0 is already SB_LINEUP. Arrow keys across the bar's direction
    // give it too, while the paging, Home and End keys work in both directions.
    int code = -1;
    switch (key) {
      case VK_UP: code = vertical ? SB_LINEUP : -1; break;
      case VK_DOWN: code = vertical ? SB_LINEDOWN : -1; break;
      case VK_LEFT: code = vertical ? -1 : SB_LINELEFT; break;
      case VK_RIGHT: code = vertical ? -1 : SB_LINERIGHT; break;
      case VK_PRIOR: code = SB_PAGEUP; break;
      case VK_NEXT: code = SB_PAGEDOWN; break;
      case VK_HOME: code = SB_TOP; break;
      case VK_END: code = SB_BOTTOM; break;
      default: break;
    }
    if (code < 0) return;
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    HWND parent = GetParent(window);
    // The bar's own handle in lParam tells the parent which control is meant; a window's standard
    // bars send null there.
    SendMessage(parent, message, MAKEWPARAM(static_cast<WORD>(code), 0), reinterpret_cast<LPARAM>(window));
    // A key press is a whole scroll by itself, so a parent that finishes its work on SB_ENDSCROLL
    // gets it after each one.
    SendMessage(parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(window));
  }

  ScrollBarState state_;
};

}  // namespace

bool RegisterScrollBarClass() { return RegisterControlClass("ScrollBar", &ControlProc<ScrollBarControl>, IDC_ARROW); }

}  // namespace lumira::user
