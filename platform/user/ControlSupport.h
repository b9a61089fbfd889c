#pragma once
// What the standard controls share: the C++ object behind each control
// window, notifying the parent, asking it for colours, and the text and
// font a control draws with.

#include <string>

#include "platform/user/User.h"

namespace lumira::user {

// The window procedure of a control class whose windows each own a `T`,
// made at WM_NCCREATE, kept in the window's first extra bytes and deleted
// after WM_NCDESTROY. `T` answers `LRESULT Handle(HWND, UINT, WPARAM, LPARAM)`.
template <class T>
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<T*>(GetWindowLongPtr(window, 0));
  if (!control && message == WM_NCCREATE) {
    control = new T();
    SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(control));
  }
  if (!control) return DefWindowProc(window, message, wParam, lParam);
  const LRESULT result = control->Handle(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtr(window, 0, 0);
    delete control;
  }
  return result;
}

// Registers a class of the window system whose windows carry one pointer
// of extra bytes; false when it could not be registered.
bool RegisterControlClass(const char* name, WNDPROC proc, LPCSTR cursor, UINT classStyle = 0);
// WM_COMMAND (control id, code) with the control as lParam, to the parent.
void NotifyParent(HWND control, WORD code);
// Asks the parent for the colours of the control (a WM_CTLCOLOR* message)
// and sets them into `hdc`; the brush to fill the background with.
HBRUSH ControlColors(HWND control, HDC hdc, UINT message);
std::string WindowTextOf(HWND window);
// The font set by WM_SETFONT, else the default GUI font.
HFONT ControlFont(HWND control);
// The height of a line of text in the control's font.
int LineHeight(HWND control);
DWORD StyleOf(HWND window);

}  // namespace lumira::user
