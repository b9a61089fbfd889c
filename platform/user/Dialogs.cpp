// The dialog manager: dialogs made from templates, the modal loop, the
// default dialog procedure and keyboard navigation between controls.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Threads.h"
#include "platform/user/Centring.h"
#include "platform/user/Monitors.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ModalLoops.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

using lumira::user::DialogDescription;
using lumira::user::ResourceTable;

namespace {

struct DialogState {
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HFONT font = nullptr;
  bool ownsFont = false;
  SIZE units{6, 13};
  HWND savedFocus = nullptr;
  // Centred on its owner when made: until it is first shown, a size of its
  // own choosing (a skin's layout) centres it again, unless it was moved.
  bool centred = false;
  RECT placed{};
};

std::mutex g_mutex;
std::map<HWND, DialogState> g_dialogs;

DialogState* State(HWND dialog) {
  auto it = g_dialogs.find(dialog);
  return it == g_dialogs.end() ? nullptr : &it->second;
}

DLGPROC ProcOf(HWND dialog) { return reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC)); }

bool IsResultMessage(UINT message) {
  // These take the procedure's return value itself as their result.
  switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProc(dialog, message, wParam, lParam);
}

const char* DialogClass() {
  static const bool registered = [] {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.style = CS_DBLCLKS | CS_SAVEBITS;
    c.lpfnWndProc = &DialogWindowProc;
    c.cbWndExtra = DLGWINDOWEXTRA;
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.lpszClassName = "#32770";
    return RegisterClassEx(&c) != 0;
  }();
  (void)registered;
  return "#32770";
}

SIZE BaseUnits(HFONT font) {
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRIC metrics{};
  GetTextMetrics(hdc, &metrics);
  SIZE extent{};
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32(hdc, letters, 52, &extent);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  SIZE units{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
  if (units.cx <= 0) units.cx = 6;
  if (units.cy <= 0) units.cy = 13;
  return units;
}

RECT ToPixels(SIZE units, int x, int y, int cx, int cy) {
  const int left = x * units.cx / 4, top = y * units.cy / 8;
  return {left, top, left + cx * units.cx / 4, top + cy * units.cy / 8};
}

bool InDialog(HWND dialog, HWND window) { return window == dialog || IsChild(dialog, window); }

bool IsDialog(HWND window) {
  std::lock_guard lock(g_mutex);
  return State(window) != nullptr;
}

// Escape and Return in a dialog that is a control of another (a property
// page) mean the dialog around it: the page's own Cancel and OK do nothing.
HWND CommandDestination(HWND dialog) {
  while ((GetWindowLongPtr(dialog, GWL_STYLE) & (WS_CHILD | DS_CONTROL)) == (WS_CHILD | DS_CONTROL)) {
    HWND parent = GetParent(dialog);
    if (!parent || !IsDialog(parent)) break;
    dialog = parent;
  }
  return dialog;
}

// The template's own font, else the stock dialog font (not to be deleted).
HFONT TemplateFont(const DialogDescription& d, bool& owned) {
  HFONT font = nullptr;
  if ((d.style & DS_SETFONT) && !d.face.empty())
    font = CreateFont(-(d.pointSize * 96 + 36) / 72, 0, 0, 0, d.weight ? d.weight : FW_NORMAL, d.italic, 0, 0,
                      d.charSet, 0, 0, 0, 0, d.face.c_str());
  owned = font != nullptr;
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Kept on the screen by the least move; one larger than the screen keeps
// its caption at the top left.
POINT KeptOnScreen(POINT at, int width, int height) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (screenWidth <= 0 || screenHeight <= 0) return at;
  return lumira::user::KeptInside(RECT{at.x, at.y, at.x + width, at.y + height}, RECT{0, 0, screenWidth, screenHeight});
}

// A centred dialog that took another size while it initialised or before
// it was first shown, without being moved, is centred at that size, and as
// the screen shows it. One that its own code put at the screen's origin
// while sizing itself took no place of its own there, as a template's 0, 0
// gives none: a user cannot have moved a window not yet shown.
void Recentre(HWND dialog) {
  RECT placed{};
  {
    std::lock_guard lock(g_mutex);
    DialogState* state = State(dialog);
    if (!state || !state->centred) return;
    placed = state->placed;
  }
  RECT now{};
  GetWindowRect(dialog, &now);
  const int w = now.right - now.left, h = now.bottom - now.top;
  const bool atOrigin = now.left == 0 && now.top == 0;
  if ((now.left != placed.left || now.top != placed.top) && !atOrigin) return;
  const POINT at = lumira::user::CentredOn(GetWindow(dialog, GW_OWNER), dialog);
  {
    std::lock_guard lock(g_mutex);
    if (DialogState* state = State(dialog)) state->placed = RECT{at.x, at.y, at.x + w, at.y + h};
  }
  if (at.x != now.left || at.y != now.top)
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateFromDescription(const DialogDescription& d, HWND parent, DLGPROC proc, LPARAM param, bool modal) {
  bool ownsFont = false;
  HFONT font = TemplateFont(d, ownsFont);
  const SIZE units = BaseUnits(font);
  RECT rect = ToPixels(units, d.x, d.y, d.cx, d.cy);
  DWORD style = d.style & ~(WS_VISIBLE | DS_SETFONT);
  if (!(style & WS_CHILD)) style |= WS_POPUP & d.style;
  AdjustWindowRectEx(&rect, style, FALSE, d.exStyle);
  int x = rect.left, y = rect.top;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HWND owner = parent && !(style & WS_CHILD) ? GetAncestor(parent, GA_ROOT) : parent;
  // A dialog whose template gives no place of its own opens centred on its
  // owner rather than over the owner's top-left corner, and one without an
  // owner (a question before the main window exists) on the screen.
  const bool topLevel = !(style & WS_CHILD);
  const bool centred = topLevel && ((d.style & DS_CENTER) || (d.x == 0 && d.y == 0));
  // Kept on the screen by the least move; one larger than the screen keeps
  // its caption at the top left (Centring.h).
  if (centred) {
    const RECT at{0, 0, width, height};
    const POINT centre = lumira::user::CentredOn(owner, at, lumira::user::ShownPart(at, style, d.exStyle));
    x = centre.x, y = centre.y;
  } else if (topLevel) {
    if (owner) {
      POINT origin{0, 0};
      ClientToScreen(owner, &origin);
      x += origin.x, y += origin.y;
    }
    const POINT at = KeptOnScreen(POINT{x, y}, width, height);
    x = at.x, y = at.y;
  }
  const char* className = d.className.empty() ? DialogClass() : d.className.c_str();
  HWND dialog = CreateWindowEx(d.exStyle, className, d.title.c_str(), style, x, y, width, height, owner, nullptr,
                               nullptr, nullptr);
  if (!dialog) {
    if (ownsFont) DeleteObject(font);
    return nullptr;
  }
  {
    std::lock_guard lock(g_mutex);
    DialogState& state = g_dialogs[dialog];
    state = DialogState{};
    state.centred = centred;
    state.placed = RECT{x, y, x + width, y + height};
    state.modal = modal;
    state.font = font;
    state.ownsFont = ownsFont;
    state.units = units;
  }
  SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const auto& item : d.items) {
    const RECT r = ToPixels(units, item.x, item.y, item.cx, item.cy);
    HWND control = CreateWindowEx(item.exStyle, item.className.c_str(), item.title.c_str(), item.style | WS_CHILD,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), nullptr,
                                  item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
    if (!control) {
      // A control that cannot be made fails the dialog, as the platform does.
      DestroyWindow(dialog);
      return nullptr;
    }
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  const LRESULT focusDefault = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(dialog)) return nullptr;
  Recentre(dialog);
  if (focusDefault && first) SetFocus(first);
  if (d.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

}  // namespace

SIZE lumira::user::DialogClientSize(const DialogDescription& d) {
  bool owned = false;
  HFONT font = TemplateFont(d, owned);
  const RECT r = ToPixels(BaseUnits(font), 0, 0, d.cx, d.cy);
  if (owned) DeleteObject(font);
  return {r.right - r.left, r.bottom - r.top};
}

namespace {

std::optional<DialogDescription> FromResource(LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return std::nullopt;
  const auto* item = ResourceTable::Instance().Find(ResourceTable::Kind::Dialog,
                                                    static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
  if (!item) return std::nullopt;
  return DialogDescription::Parse(item->data.data(), item->data.size());
}

INT_PTR RunModal(HWND dialog, HWND parent) {
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  const bool disabledOwner = owner && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  auto ended = [dialog] {
    std::lock_guard lock(g_mutex);
    DialogState* state = State(dialog);
    return !state || state->ended;
  };
  if (!ended()) ShowWindow(dialog, SW_SHOWNORMAL);
  MSG message;
  bool quit = false;
  lumira::user::ModalLoop loop(dialog);
  while (!ended() && !loop.Ended()) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      quit = true;
      break;
    }
    if (!IsDialogMessage(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  INT_PTR result = -1;
  {
    std::lock_guard lock(g_mutex);
    // Nobody will answer a dialog whose owner closed from outside.
    if (DialogState* state = State(dialog)) result = loop.Ended() && !state->ended ? IDCANCEL : state->result;
  }
  if (disabledOwner) EnableWindow(owner, TRUE);
  if (owner && GetActiveWindow() == dialog) SetActiveWindow(owner);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
  return result;
}

}  // namespace

HWND CreateDialogIndirectParam(HINSTANCE, const void* dialogTemplate, HWND parent, DLGPROC proc, LPARAM param) {
  auto description = DialogDescription::Parse(dialogTemplate, size_t{1} << 20);
  if (!description) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateFromDescription(*description, parent, proc, param, false);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE, const void* dialogTemplate, HWND parent, DLGPROC proc, LPARAM param) {
  auto description = DialogDescription::Parse(dialogTemplate, size_t{1} << 20);
  if (!description) return -1;
  description->style &= ~WS_VISIBLE;
  HWND dialog = CreateFromDescription(*description, parent, proc, param, true);
  return dialog ? RunModal(dialog, parent) : -1;
}

HWND CreateDialogParam(HINSTANCE, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  auto description = FromResource(name);
  if (!description) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return CreateFromDescription(*description, parent, proc, param, false);
}

INT_PTR DialogBoxParam(HINSTANCE, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  auto description = FromResource(name);
  if (!description) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  description->style &= ~WS_VISIBLE;
  HWND dialog = CreateFromDescription(*description, parent, proc, param, true);
  return dialog ? RunModal(dialog, parent) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  bool modal = false;
  {
    std::lock_guard lock(g_mutex);
    DialogState* state = State(dialog);
    if (!state) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    state->ended = true;
    state->result = result;
    modal = state->modal;
  }
  if (modal) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner) EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
  }
  // Wakes the modal loop when it waits for a message.
  PostMessage(dialog, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DLGPROC proc = ProcOf(dialog)) {
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) {
      if (IsResultMessage(message)) return handled;
      return IsWindow(dialog) ? GetWindowLongPtr(dialog, DWLP_MSGRESULT) : 0;
    }
  }
  switch (message) {
    // FALSE from the procedure: it has set the focus itself.
    case WM_INITDIALOG:
      return ProcOf(dialog) ? FALSE : TRUE;
    case WM_SHOWWINDOW:
      if (wParam) {
        Recentre(dialog);
        std::lock_guard lock(g_mutex);
        if (DialogState* state = State(dialog)) state->centred = false;
      }
      return 0;
    case WM_CLOSE:
      PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(dialog, &client);
      HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        std::lock_guard lock(g_mutex);
        if (DialogState* state = State(dialog); state && focus && IsChild(dialog, focus)) state->savedFocus = focus;
      } else {
        HWND saved = nullptr;
        {
          std::lock_guard lock(g_mutex);
          if (DialogState* state = State(dialog)) saved = state->savedFocus;
        }
        if (saved && IsWindow(saved)) SetFocus(saved);
        else if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) SetFocus(first);
        else SetFocus(dialog);
      }
      return 0;
    case WM_NEXTDLGCTL: {
      HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (next) SetFocus(next);
      return 0;
    }
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_NCDESTROY: {
      std::lock_guard lock(g_mutex);
      if (DialogState* state = State(dialog)) {
        if (state->ownsFont) DeleteObject(state->font);
        g_dialogs.erase(dialog);
      }
      return DefWindowProc(dialog, message, wParam, lParam);
    }
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

BOOL IsDialogMessage(HWND dialog, LPMSG message) {
  if (!message || !dialog || !InDialog(dialog, message->hwnd)) return FALSE;
  if (message->message == WM_KEYDOWN) {
    const LRESULT code = SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
    if (!(code & DLGC_WANTALLKEYS)) {
      switch (message->wParam) {
        case VK_TAB:
          if (!(code & DLGC_WANTTAB)) {
            if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
            return TRUE;
          }
          break;
        case VK_ESCAPE: {
          HWND target = CommandDestination(dialog);
          SendMessage(target, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(target, IDCANCEL)));
          return TRUE;
        }
        case VK_RETURN: {
          HWND target = CommandDestination(dialog);
          const LRESULT def = SendMessage(target, DM_GETDEFID, 0, 0);
          int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
          // The default push button with the focus is the one Enter
          // presses, as a question box's Yes, which has no IDOK beside it.
          if (code & DLGC_DEFPUSHBUTTON) id = GetDlgCtrlID(message->hwnd);
          SendMessage(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(target, id)));
          return TRUE;
        }
        default:
          break;
      }
    }
  }
  TranslateMessage(message);
  DispatchMessage(message);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const LONG_PTR style = GetWindowLongPtr(child, GWL_STYLE);
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) stops.push_back(child);
  }
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), control);
  if (it == stops.end()) return previous ? stops.back() : stops.front();
  const size_t index = static_cast<size_t>(it - stops.begin());
  return previous ? stops[(index + stops.size() - 1) % stops.size()] : stops[(index + 1) % stops.size()];
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size) {
  return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), text, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  char text[32] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  const bool ok = end != text && *end == '\0' && (isSigned ? value >= INT32_MIN && value <= INT32_MAX
                                                            : value >= 0 && value <= UINT32_MAX);
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(value) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect) return FALSE;
  SIZE units{6, 13};
  {
    std::lock_guard lock(g_mutex);
    DialogState* state = State(dialog);
    if (!state) return FALSE;
    units = state->units;
  }
  *rect = ToPixels(units, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  static const SIZE units = BaseUnits(nullptr);
  return MAKELONG(units.cx, units.cy);
}
