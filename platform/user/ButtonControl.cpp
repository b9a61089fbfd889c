// The "Button" control: push buttons, check boxes, radio buttons (the
// automatic ones uncheck the others of their group), group boxes, owner-
// drawn buttons and buttons that show an icon or a bitmap.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlClasses.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Controls.h"

namespace lumira::user {

namespace {

constexpr int kBoxSize = 13;

DWORD TypeOf(HWND window) { return StyleOf(window) & BS_TYPEMASK; }

bool IsPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON; }
bool IsCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// The siblings from the group's first control (WS_GROUP) up to the next group.
std::vector<HWND> GroupOf(HWND control) {
  std::vector<HWND> all;
  for (HWND child = GetWindow(GetParent(control), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    all.push_back(child);
  auto self = std::find(all.begin(), all.end(), control);
  if (self == all.end()) return {};
  auto first = self;
  while (first != all.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = self + 1;
  while (last != all.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  return std::vector<HWND>(first, last);
}

class ButtonControl {
 public:
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_GETDLGCODE:
        return DialogCode(window);
      case WM_NCHITTEST:
        if (TypeOf(window) == BS_GROUPBOX) return HTTRANSPARENT;
        return DefWindowProc(window, message, wParam, lParam);
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint(window);
        return 0;
      case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
      }
      case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        focused_ = message == WM_SETFOCUS;
        if (message == WM_KILLFOCUS && pushed_) SetPushed(window, false);
        if (StyleOf(window) & BS_NOTIFY) NotifyParent(window, focused_ ? BN_SETFOCUS : BN_KILLFOCUS);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (TypeOf(window) == BS_GROUPBOX) return 0;
        SetFocus(window);
        SetCapture(window);
        captured_ = true;
        SetPushed(window, true);
        return 0;
      case WM_MOUSEMOVE:
        if (captured_) SetPushed(window, Inside(window, lParam));
        return 0;
      case WM_LBUTTONUP: {
        if (!captured_) return 0;
        const bool click = Inside(window, lParam);
        captured_ = false;
        SetPushed(window, false);
        if (GetCapture() == window) ReleaseCapture();
        if (click) Click(window);
        return 0;
      }
      case WM_CAPTURECHANGED:
        if (captured_) {
          captured_ = false;
          SetPushed(window, false);
        }
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
          SetPushed(window, true);
        } else if (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN) {
          const bool back = wParam == VK_LEFT || wParam == VK_UP;
          SendMessage(GetParent(window), WM_NEXTDLGCTL, back ? 1 : 0, 0);
        }
        return 0;
      case WM_KEYUP:
        if (wParam == VK_SPACE && pushed_) {
          SetPushed(window, false);
          Click(window);
        }
        return 0;
      case BM_GETCHECK:
        return static_cast<LRESULT>(check_);
      case BM_SETCHECK: {
        const DWORD type = TypeOf(window);
        WPARAM next = wParam;
        if (next == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) next = BST_CHECKED;
        if (!IsCheck(type) && !IsRadio(type)) return 0;
        if (next != check_) {
          check_ = next;
          InvalidateRect(window, nullptr, FALSE);
        }
        // A radio button that gets checked becomes the group's tab stop.
        if (IsRadio(type)) {
          const DWORD style = StyleOf(window);
          const DWORD want = check_ ? style | WS_TABSTOP : style & ~WS_TABSTOP;
          if (want != style) SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(want));
        }
        return 0;
      }
      case BM_GETSTATE:
        return static_cast<LRESULT>(check_) | (pushed_ ? BST_PUSHED : 0) | (focused_ ? BST_FOCUS : 0);
      case BM_SETSTATE:
        SetPushed(window, wParam != 0);
        return 0;
      case BM_SETSTYLE: {
        const DWORD style = (StyleOf(window) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
        SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
        return 0;
      }
      case BM_CLICK:
        Click(window);
        return 0;
      case BM_SETIMAGE: {
        HANDLE old = image_;
        imageType_ = static_cast<UINT>(wParam);
        image_ = reinterpret_cast<HANDLE>(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
      }
      case BM_GETIMAGE:
        return static_cast<UINT>(wParam) == imageType_ ? reinterpret_cast<LRESULT>(image_) : 0;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

 private:
  LRESULT DialogCode(HWND window) const {
    const DWORD type = TypeOf(window);
    if (type == BS_GROUPBOX) return DLGC_STATIC;
    if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPush(type) || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return DLGC_BUTTON;
  }

  static bool Inside(HWND window, LPARAM point) {
    RECT client;
    GetClientRect(window, &client);
    return PtInRect(&client, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)}) != FALSE;
  }

  void SetPushed(HWND window, bool pushed) {
    if (pushed == pushed_) return;
    pushed_ = pushed;
    InvalidateRect(window, nullptr, FALSE);
  }

  void Click(HWND window) {
    const DWORD type = TypeOf(window);
    if (type == BS_AUTOCHECKBOX) {
      SendMessage(window, BM_SETCHECK, check_ ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (type == BS_AUTO3STATE) {
      SendMessage(window, BM_SETCHECK, (check_ + 1) % 3, 0);
    } else if (type == BS_AUTORADIOBUTTON) {
      for (HWND other : GroupOf(window)) {
        if (other == window) continue;
        if (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
          SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
      }
      SendMessage(window, BM_SETCHECK, BST_CHECKED, 0);
    }
    NotifyParent(window, BN_CLICKED);
  }

  void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const DWORD style = StyleOf(window);
    const DWORD type = style & BS_TYPEMASK;
    const bool enabled = IsWindowEnabled(window) != FALSE;
    if (type == BS_OWNERDRAW) {
      UINT state = (pushed_ ? ODS_SELECTED : 0u) | (focused_ ? ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED);
      DRAWITEMSTRUCT draw{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(window)), 0, ODA_DRAWENTIRE, state,
                          window, hdc, client, 0};
      SendMessage(GetParent(window), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
      EndPaint(window, &paint);
      return;
    }
    const bool pushLike = IsPush(type) || (style & BS_PUSHLIKE);
    HBRUSH background = ControlColors(window, hdc, pushLike ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(window));
    SetBkMode(hdc, TRANSPARENT);
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    if (pushLike)
      PaintPush(window, hdc, client, style, background, pushed_ || (!IsPush(type) && check_));
    else if (type == BS_GROUPBOX)
      PaintGroup(window, hdc, client, background);
    else
      PaintMark(window, hdc, client, style, background);
    SelectObject(hdc, oldFont);
    EndPaint(window, &paint);
  }

  UINT TextFormat(DWORD style, UINT fallback) const {
    // A '&' marks the mnemonic, as on the buttons of the platform's dialogs.
    UINT format = 0;
    const DWORD h = style & BS_CENTER;
    format |= h == BS_LEFT ? DT_LEFT : h == BS_RIGHT ? DT_RIGHT : h == BS_CENTER ? DT_CENTER : fallback;
    if (style & BS_MULTILINE) {
      format |= DT_WORDBREAK;
    } else {
      const DWORD v = style & BS_VCENTER;
      format |= DT_SINGLELINE | (v == BS_TOP ? DT_TOP : v == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER);
    }
    return format;
  }

  void PaintContent(HWND window, HDC hdc, RECT area, DWORD style, UINT fallbackAlign) {
    if ((style & (BS_ICON | BS_BITMAP)) && image_) {
      int w = 0, h = 0;
      if (imageType_ == IMAGE_BITMAP) {
        BITMAP info{};
        GetObject(image_, sizeof info, &info);
        w = info.bmWidth, h = std::abs(info.bmHeight);
      } else {
        w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
        ICONINFO icon{};
        if (GetIconInfo(static_cast<HICON>(image_), &icon)) {
          BITMAP info{};
          if (icon.hbmColor && GetObject(icon.hbmColor, sizeof info, &info)) w = info.bmWidth, h = std::abs(info.bmHeight);
          if (icon.hbmColor) DeleteObject(icon.hbmColor);
          if (icon.hbmMask) DeleteObject(icon.hbmMask);
        }
      }
      const int x = (area.left + area.right - w) / 2, y = (area.top + area.bottom - h) / 2;
      if (imageType_ == IMAGE_BITMAP) {
        HDC source = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(source, image_);
        BitBlt(hdc, x, y, w, h, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
      } else {
        DrawIconEx(hdc, x, y, static_cast<HICON>(image_), w, h, 0, nullptr, DI_NORMAL);
      }
      return;
    }
    const std::string text = WindowTextOf(window);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &area, TextFormat(style, fallbackAlign));
  }

  void PaintPush(HWND window, HDC hdc, RECT face, DWORD style, HBRUSH background, bool down) {
    if (!background || background == GetSysColorBrush(COLOR_BTNFACE))
      PaintFace(hdc, face, down);
    else
      FillRect(hdc, &face, background);
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON || focused_) {
      FrameRect(hdc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      InflateRect(&face, -1, -1);
    }
    if (!(style & BS_FLAT)) DrawEdge(hdc, &face, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT content = face;
    InflateRect(&content, -3, -2);
    if (down) OffsetRect(&content, 1, 1);
    PaintContent(window, hdc, content, style, DT_CENTER);
    if (focused_) {
      RECT focus = face;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(hdc, &focus);
    }
  }

  // The face runs from the light 3D colour at the top to the face colour at
  // the bottom (the other way round while pressed). With the classic colours
  // both are the same, so the classic flat face stays as it was; a colour
  // scheme that lightens 3DLight gets a raised, shaded face.
  static void PaintFace(HDC hdc, RECT face, bool down) {
    const COLORREF light = GetSysColor(COLOR_3DLIGHT), base = GetSysColor(COLOR_BTNFACE);
    const int height = face.bottom - face.top;
    if (light == base || height <= 1) {
      FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
      return;
    }
    const COLORREF top = down ? base : light, bottom = down ? light : base;
    auto mix = [height](int a, int b, int row) { return a + (b - a) * row / (height - 1); };
    for (int row = 0; row < height; ++row) {
      HBRUSH brush = CreateSolidBrush(RGB(mix(GetRValue(top), GetRValue(bottom), row),
                                          mix(GetGValue(top), GetGValue(bottom), row),
                                          mix(GetBValue(top), GetBValue(bottom), row)));
      RECT line{face.left, face.top + row, face.right, face.top + row + 1};
      FillRect(hdc, &line, brush);
      DeleteObject(brush);
    }
  }

  // The frame only: the controls it groups lie under it and stay visible.
  void PaintGroup(HWND window, HDC hdc, RECT client, HBRUSH background) {
    const std::string text = WindowTextOf(window);
    SIZE extent{0, 0};
    GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
    RECT frame = client;
    frame.top += extent.cy / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty()) return;
    RECT label{client.left + 8, client.top, client.left + 8 + extent.cx + 4, client.top + extent.cy};
    if (background) FillRect(hdc, &label, background);
    OffsetRect(&label, 2, 0);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_NOPREFIX);
  }

  // The box is as tall as a line of the label's font, so that it grows with
  // the text beside it, and framed in a colour halfway between its face and
  // its mark: a scheme whose face is close to the dialog's own (a dark skin)
  // still shows where the box is, and the classic scheme keeps a grey frame.
  void PaintMark(HWND window, HDC hdc, RECT client, DWORD style, HBRUSH background) {
    if (background) FillRect(hdc, &client, background);
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    TEXTMETRIC metrics{};
    GetTextMetrics(hdc, &metrics);
    const int side = std::clamp(static_cast<int>(metrics.tmHeight), kBoxSize,
                                std::max(kBoxSize, static_cast<int>(client.bottom - client.top)));
    const int top = (client.top + client.bottom - side) / 2;
    RECT box = leftText ? RECT{client.right - side, top, client.right, top + side}
                        : RECT{client.left, top, client.left + side, top + side};
    const bool radio = IsRadio(style & BS_TYPEMASK);
    const COLORREF faceColour = GetSysColor(pushed_ ? COLOR_BTNFACE : COLOR_WINDOW);
    const COLORREF markColour = GetSysColor(check_ == BST_INDETERMINATE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    const COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF frameColour = RGB((GetRValue(faceColour) + GetRValue(textColour)) / 2,
                                     (GetGValue(faceColour) + GetGValue(textColour)) / 2,
                                     (GetBValue(faceColour) + GetBValue(textColour)) / 2);
    HBRUSH face = GetSysColorBrush(pushed_ ? COLOR_BTNFACE : COLOR_WINDOW);
    HPEN frame = CreatePen(PS_SOLID, 1, frameColour);
    HGDIOBJ oldPen = SelectObject(hdc, frame);
    HGDIOBJ oldBrush = SelectObject(hdc, face);
    const int stroke = std::max(2, side / 7);
    if (radio) {
      Ellipse(hdc, box.left, box.top, box.right, box.bottom);
      if (check_) {
        HBRUSH dot = CreateSolidBrush(markColour);
        HPEN dotPen = CreatePen(PS_SOLID, 1, markColour);
        SelectObject(hdc, dot);
        SelectObject(hdc, dotPen);
        const int inset = side / 4 + 1;
        Ellipse(hdc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
        SelectObject(hdc, frame);
        SelectObject(hdc, face);
        DeleteObject(dotPen);
        DeleteObject(dot);
      }
    } else {
      Rectangle(hdc, box.left, box.top, box.right, box.bottom);
      if (check_) {
        HPEN pen = CreatePen(PS_SOLID, stroke, markColour);
        SelectObject(hdc, pen);
        const int inset = side / 5 + 1;
        const RECT inner{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
        const int w = inner.right - inner.left, h = inner.bottom - inner.top;
        MoveToEx(hdc, inner.left, inner.top + h / 2, nullptr);
        LineTo(hdc, inner.left + w * 2 / 5, inner.bottom - 1);
        LineTo(hdc, inner.right - 1, inner.top);
        SelectObject(hdc, frame);
        DeleteObject(pen);
      }
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(frame);
    RECT text = client;
    if (leftText)
      text.right = box.left - 4;
    else
      text.left = box.right + 4;
    PaintContent(window, hdc, text, style, DT_LEFT);
    if (focused_) {
      const std::string label = WindowTextOf(window);
      SIZE extent{0, 0};
      GetTextExtentPoint32(hdc, label.c_str(), static_cast<int>(label.size()), &extent);
      RECT focus{text.left - 1, (text.top + text.bottom - extent.cy) / 2 - 1, text.left + extent.cx + 1,
                 (text.top + text.bottom + extent.cy) / 2 + 1};
      DrawFocusRect(hdc, &focus);
    }
  }

  WPARAM check_ = BST_UNCHECKED;
  bool pushed_ = false;
  bool focused_ = false;
  bool captured_ = false;
  HANDLE image_ = nullptr;
  UINT imageType_ = IMAGE_BITMAP;
};

}  // namespace

bool RegisterButtonClass() { return RegisterControlClass("Button", &ControlProc<ButtonControl>, IDC_ARROW); }

}  // namespace lumira::user
