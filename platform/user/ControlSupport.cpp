/*
 * Registers window classes whose windows have room for one object pointer, and gives controls
 * their colours, text and font. Notices and colour requests reach the parent through SendMessage,
 * so the parent's handler has finished before the helper returns. LineHeight measures with the
 * font that ControlFont picks, so it agrees with drawing in that font.
 */
#include "platform/user/ControlSupport.h"

#include "platform/gdi/Gdi.h"

namespace lumira::user {

bool RegisterControlClass(const char* name, WNDPROC proc, LPCSTR cursor, UINT classStyle) {
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.style = classStyle;
  c.lpfnWndProc = proc;
  // ControlProc keeps its object pointer at offset 0 of these bytes.
  c.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
  c.hCursor = LoadCursor(nullptr, cursor);
  c.lpszClassName = name;
  return RegisterClassEx(&c) != 0;
}

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
              reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlColors(HWND control, HDC hdc, UINT message) {
  HWND parent = GetParent(control);
  LRESULT brush = 0;
  if (parent) brush = SendMessage(parent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control));
  // With no parent, or one that answers 0, the default procedure chooses the brush.
  if (!brush) brush = DefWindowProc(control, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control));
  return reinterpret_cast<HBRUSH>(brush);
}

std::string WindowTextOf(HWND window) {
  // One more for the terminating null: "abc" takes 4 characters, then the copied count trims it to
  // 3.
  std::string text(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

HFONT ControlFont(HWND control) {
  auto font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int LineHeight(HWND control) {
  HDC hdc = GetDC(control);
  HGDIOBJ old = SelectObject(hdc, ControlFont(control));
  TEXTMETRIC metrics{};
  GetTextMetrics(hdc, &metrics);
  SelectObject(hdc, old);
  ReleaseDC(control, hdc);
  return metrics.tmHeight > 0 ? static_cast<int>(metrics.tmHeight) : 13;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)); }

}  // namespace lumira::user
