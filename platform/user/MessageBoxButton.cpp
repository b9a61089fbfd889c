/*
 * Registers a window class whose procedure draws a push button and turns mouse and keyboard input
 * into a WM_COMMAND for its parent. The press is tracked in two bits of GWLP_USERDATA: the mouse
 * messages change them and invalidate the window, and Paint reads them back to choose the raised
 * or sunken look. Capture is held from button down to button up, so a release outside still
 * arrives and ends the press without a click. The parent also supplies the font and moves the
 * focus on arrow keys.
 */
#include "platform/user/MessageBoxButton.h"

#include <string>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

namespace lumira::user {

namespace {

constexpr const char* kClassName = "LumiraMessageBoxButton";
// GWLP_USERDATA holds these bits.
constexpr LONG_PTR kPressed = 1;  // the left button went down over the button and is held
constexpr LONG_PTR kInside = 2;   // ... and the pointer is over it now

// Sent, not posted, so the parent's handling is over when this returns and may have destroyed the
// button; callers do nothing with the window afterwards.
void Click(HWND button) {
  SendMessage(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
              reinterpret_cast<LPARAM>(button));
}

void Paint(HWND button) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(button, &paint);
  RECT face;
  GetClientRect(button, &face);
  const LONG_PTR state = GetWindowLongPtr(button, GWLP_USERDATA);
  const bool down = (state & kPressed) && (state & kInside);
  const bool focused = GetFocus() == button;
  FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
  if (focused) {
    FrameRect(hdc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&face, -1, -1);
  }
  DrawEdge(hdc, &face, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  std::string text(static_cast<size_t>(GetWindowTextLength(button)) + 1, '\0');
  // GetWindowText returns the length without the terminator, so this trims the extra byte again.
  text.resize(static_cast<size_t>(GetWindowText(button, text.data(), static_cast<int>(text.size()))));
  HGDIOBJ oldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessage(GetParent(button), WM_GETFONT, 0, 0)));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  if (down) OffsetRect(&face, 1, 1);
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focused) {
    RECT focus = face;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(hdc, &focus);
  }
  SelectObject(hdc, oldFont);
  EndPaint(button, &paint);
}

bool Inside(HWND button, LPARAM point) {
  RECT client;
  GetClientRect(button, &client);
  // While captured, the pointer can be left of or above the button, so the words are read as
  // signed: 0xFFFB is -5, not 65531.
  const POINT p{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
  return PtInRect(&client, p) != FALSE;
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(button);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      // DLGC_WANTARROWS brings the arrow keys to WM_KEYDOWN below instead of to the dialog
      // manager.
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
      SetFocus(button);
      SetCapture(button);
      SetWindowLongPtr(button, GWLP_USERDATA, kPressed | kInside);
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE: {
      const LONG_PTR state = GetWindowLongPtr(button, GWLP_USERDATA);
      if (!(state & kPressed)) return 0;
      const LONG_PTR now = kPressed | (Inside(button, lParam) ? kInside : 0);
      if (now != state) {
        SetWindowLongPtr(button, GWLP_USERDATA, now);
        InvalidateRect(button, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      const bool clicked = (GetWindowLongPtr(button, GWLP_USERDATA) & kPressed) && Inside(button, lParam);
      // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds no press to cancel;
      // clicked had to be read before that.
      SetWindowLongPtr(button, GWLP_USERDATA, 0);
      if (GetCapture() == button) ReleaseCapture();
      InvalidateRect(button, nullptr, FALSE);
      if (clicked) Click(button);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (GetWindowLongPtr(button, GWLP_USERDATA)) {
        SetWindowLongPtr(button, GWLP_USERDATA, 0);
        InvalidateRect(button, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        Click(button);
      } else if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN) {
        const bool back = wParam == VK_LEFT || wParam == VK_UP;
        SendMessage(GetParent(button), WM_NEXTDLGCTL, back ? 1 : 0, 0);
      }
      return 0;
    default:
      return DefWindowProc(button, message, wParam, lParam);
  }
}

}  // namespace

const char* MessageBoxButtonClass() {
  // The static runs the registration once, even with several threads; a failure is remembered too,
  // and later calls return null again.
  static const bool registered = [] {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = &ButtonProc;
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.lpszClassName = kClassName;
    return RegisterClassEx(&c) != 0;
  }();
  return registered ? kClassName : nullptr;
}

}  // namespace lumira::user
