// Menus and the popup menu loop, drawn through the drawing layer.

#include <cctype>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/base/WinError.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/MenuMnemonics.h"
#include "platform/user/ModalLoops.h"
#include "platform/user/Monitors.h"
#include "platform/user/User.h"

namespace {

struct MenuItem {
  UINT type = MFT_STRING;  // MF_SEPARATOR, MF_OWNERDRAW, MF_BITMAP, breaks
  UINT state = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE, MF_DEFAULT
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;
  ULONG_PTR data = 0;
  HBITMAP bitmap = nullptr;
};

struct Menu {
  bool popup = true;
  std::vector<MenuItem> items;
  MENUINFO info{sizeof(MENUINFO), 0, 0, 0, nullptr, 0, 0};
};

constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
constexpr DWORD ERROR_POPUP_ALREADY_ACTIVE = 1446;

std::recursive_mutex g_menusMutex;
std::map<HMENU, std::unique_ptr<Menu>> g_menus;
uintptr_t g_nextMenu = 0x20000;
std::map<HWND, HMENU> g_windowMenus;

// The popup windows of the running menu loop, outermost first.
struct Level {
  HMENU menu;
  HWND window;
  int hilite = -1;
  std::vector<RECT> rects;  // item rectangles, from the top of the whole menu
  // A menu taller than the screen shows a part of it: the items scroll by
  // this many pixels (wheel, arrow keys).
  int scroll = 0;
};
struct Loop {
  HWND owner = nullptr;
  UINT flags = 0;
  std::vector<Level> levels;
  bool done = false;
  // Ended by a key press rather than the mouse or a cancel.
  bool endedByKey = false;
  UINT chosen = 0;
};
thread_local Loop* g_loop = nullptr;  // one menu loop at a time per thread

Menu* MenusFind(HMENU menu) {
  auto it = g_menus.find(menu);
  return it == g_menus.end() ? nullptr : it->second.get();
}

// The item by command (searching submenus) or by position.
MenuItem* Locate(HMENU handle, UINT item, UINT flags, HMENU* owner = nullptr, int* index = nullptr) {
  Menu* menu = MenusFind(handle);
  if (!menu) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size()) return nullptr;
    if (owner) *owner = handle;
    if (index) *index = static_cast<int>(item);
    return &menu->items[item];
  }
  for (size_t i = 0; i < menu->items.size(); ++i) {
    MenuItem& entry = menu->items[i];
    if (!entry.submenu && entry.id == item && !(entry.type & MF_SEPARATOR)) {
      if (owner) *owner = handle;
      if (index) *index = static_cast<int>(i);
      return &entry;
    }
    if (entry.submenu)
      if (MenuItem* inner = Locate(entry.submenu, item, flags, owner, index)) return inner;
  }
  return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuItem item;
  item.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY);
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  if (flags & MF_POPUP)
    item.submenu = reinterpret_cast<HMENU>(idOrPopup);
  else
    item.id = static_cast<UINT>(idOrPopup);
  if (flags & MF_OWNERDRAW)
    item.data = reinterpret_cast<ULONG_PTR>(text);
  else if (flags & MF_BITMAP)
    item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
  else if (!(flags & MF_SEPARATOR) && text)
    item.text = text;
  return item;
}

// The item ID of owner-draw requests: an item that opens a submenu is
// named by the submenu's handle, as the platform does.
UINT OwnerDrawId(const MenuItem& item) {
  return item.submenu ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(item.submenu)) : item.id;
}

constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kMenusMargin = 22;

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

const char* PopupClass() {
  static const bool registered = [] {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.style = CS_SAVEBITS | CS_DBLCLKS;
    c.lpfnWndProc = &PopupProc;
    c.hCursor = LoadCursor(nullptr, IDC_ARROW);
    c.lpszClassName = "#32768";
    return RegisterClassEx(&c) != 0;
  }();
  (void)registered;
  return "#32768";
}

Level* LevelOf(HWND window) {
  if (!g_loop) return nullptr;
  for (Level& level : g_loop->levels)
    if (level.window == window) return &level;
  return nullptr;
}

void PaintPopup(HWND window) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(window, &paint);
  Level* level = LevelOf(window);
  std::vector<MenuItem> items;
  HBRUSH background = GetSysColorBrush(COLOR_MENU);
  if (level) {
    std::lock_guard lock(g_menusMutex);
    if (Menu* menu = MenusFind(level->menu)) {
      items = menu->items;
      if (menu->info.hbrBack) background = menu->info.hbrBack;
    }
  }
  RECT client;
  GetClientRect(window, &client);
  FillRect(hdc, &client, background);
  SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  for (size_t i = 0; level && i < items.size() && i < level->rects.size(); ++i) {
    const MenuItem& item = items[i];
    RECT r = level->rects[i];
    OffsetRect(&r, 0, -level->scroll);
    if (r.bottom <= client.top || r.top >= client.bottom) continue;
    const bool hilite = static_cast<int>(i) == level->hilite;
    const bool disabled = (item.state & (MF_GRAYED | MF_DISABLED)) != 0;
    if (item.type & MF_OWNERDRAW) {
      DRAWITEMSTRUCT draw{ODT_MENU, 0, OwnerDrawId(item), ODA_DRAWENTIRE,
                          (hilite ? ODS_SELECTED : 0u) | (disabled ? ODS_GRAYED | ODS_DISABLED : 0u) |
                              ((item.state & MF_CHECKED) ? ODS_CHECKED : 0u),
                          reinterpret_cast<HWND>(level->menu), hdc, r, item.data};
      SendMessage(g_loop->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
      continue;
    }
    if (item.type & MF_SEPARATOR) {
      RECT line{r.left + 2, (r.top + r.bottom) / 2 - 1, r.right - 2, (r.top + r.bottom) / 2 + 1};
      DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
      continue;
    }
    if (hilite && !disabled) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(disabled ? COLOR_GRAYTEXT : hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    if (item.state & MF_CHECKED) {
      // A check mark drawn with two strokes.
      HPEN pen = CreatePen(PS_SOLID, 2, GetTextColor(hdc));
      HGDIOBJ oldPen = SelectObject(hdc, pen);
      const int cy = (r.top + r.bottom) / 2;
      MoveToEx(hdc, r.left + 6, cy, nullptr);
      LineTo(hdc, r.left + 9, cy + 3);
      LineTo(hdc, r.left + 15, cy - 4);
      SelectObject(hdc, oldPen);
      DeleteObject(pen);
    }
    RECT text = r;
    text.left += kMenusMargin;
    text.right -= 8;
    const std::string label = item.text.substr(0, item.text.find('\t'));
    DrawText(hdc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const size_t tab = item.text.find('\t');
    if (tab != std::string::npos) DrawText(hdc, item.text.c_str() + tab + 1, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    if (item.submenu) {
      POINT arrow[3] = {{r.right - 10, (r.top + r.bottom) / 2 - 4}, {r.right - 6, (r.top + r.bottom) / 2},
                        {r.right - 10, (r.top + r.bottom) / 2 + 4}};
      HBRUSH brush = CreateSolidBrush(GetTextColor(hdc));
      HGDIOBJ oldBrush = SelectObject(hdc, brush);
      Polygon(hdc, arrow, 3);
      SelectObject(hdc, oldBrush);
      DeleteObject(brush);
    }
  }
  SelectObject(hdc, oldFont);
  EndPaint(window, &paint);
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintPopup(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Lays out the items and opens the popup window of a level.
bool OpenLevel(HMENU menu, int x, int y, UINT flags) {
  Level level{menu, nullptr, -1, {}};
  std::vector<MenuItem> items;
  {
    std::lock_guard lock(g_menusMutex);
    Menu* m = MenusFind(menu);
    if (!m) return false;
    items = m->items;
  }
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  int width = 80, top = 0;
  for (const MenuItem& item : items) {
    int height = (item.type & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
    if (item.type & MF_OWNERDRAW) {
      MEASUREITEMSTRUCT measure{ODT_MENU, 0, OwnerDrawId(item), 0, static_cast<UINT>(kItemHeight), item.data};
      SendMessage(g_loop->owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
      width = std::max(width, static_cast<int>(measure.itemWidth) + 4);
      height = static_cast<int>(measure.itemHeight);
    } else if (!(item.type & MF_SEPARATOR)) {
      SIZE extent{};
      GetTextExtentPoint32(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &extent);
      width = std::max(width, static_cast<int>(extent.cx) + kMenusMargin + 30);
    }
    level.rects.push_back(RECT{0, top, 0, top + height});
    top += height;
  }
  SelectObject(hdc, oldFont);
  DeleteDC(hdc);
  for (RECT& r : level.rects) r.right = width;
  const int w = width + 2, h = std::max(top, 4) + 2;
  if (flags & TPM_RIGHTALIGN) x -= w;
  else if (flags & TPM_CENTERALIGN) x -= w / 2;
  if (flags & TPM_BOTTOMALIGN) y -= h;
  else if (flags & TPM_VCENTERALIGN) y -= h / 2;
  // Kept on the screen: a menu that does not fit below its point opens
  // above it where it fits there, else moves up as far as it must; one
  // taller than the screen fills the screen's height and scrolls.
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int shownHeight = screenHeight > 0 ? std::min(h, screenHeight) : h;
  if (!(flags & (TPM_BOTTOMALIGN | TPM_VCENTERALIGN))) y = lumira::user::DroppedTop(y, y, h);
  x = std::clamp(x, 0, std::max(0, screenWidth - w));
  y = std::clamp(y, 0, std::max(0, screenHeight - shownHeight));
  g_loop->levels.push_back(level);
  HWND window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, PopupClass(), "",
                               WS_POPUP | WS_BORDER, x, y, w, shownHeight, g_loop->owner, nullptr, nullptr, nullptr);
  if (!window) {
    g_loop->levels.pop_back();
    return false;
  }
  g_loop->levels.back().window = window;
  ShowWindow(window, SW_SHOWNA);
  UpdateWindow(window);
  return true;
}

// The scroll that shows `item` whole, within the menu's height.
void ScrollIntoView(Level& level, const RECT& item) {
  RECT client;
  GetClientRect(level.window, &client);
  const int shown = client.bottom - client.top;
  if (item.top < level.scroll) level.scroll = item.top;
  else if (item.bottom > level.scroll + shown) level.scroll = item.bottom - shown;
}

void ScrollBy(Level& level, int pixels) {
  RECT client;
  GetClientRect(level.window, &client);
  const int whole = level.rects.empty() ? 0 : static_cast<int>(level.rects.back().bottom);
  const int next = std::clamp(level.scroll + pixels, 0, std::max(0, whole - (client.bottom - client.top)));
  if (next == level.scroll) return;
  level.scroll = next;
  InvalidateRect(level.window, nullptr, TRUE);
}

void CloseLevelsAbove(size_t count) {
  while (g_loop->levels.size() > count) {
    HWND window = g_loop->levels.back().window;
    HMENU menu = g_loop->levels.back().menu;
    g_loop->levels.pop_back();
    if (!(g_loop->flags & TPM_NONOTIFY)) SendMessage(g_loop->owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    DestroyWindow(window);
  }
}

void SetHilite(size_t levelIndex, int item) {
  Level& level = g_loop->levels[levelIndex];
  if (level.hilite == item) return;
  level.hilite = item;
  if (item >= 0 && static_cast<size_t>(item) < level.rects.size()) ScrollIntoView(level, level.rects[static_cast<size_t>(item)]);
  InvalidateRect(level.window, nullptr, TRUE);
  if (!(g_loop->flags & TPM_NONOTIFY) && item >= 0) {
    UINT id = 0, state = 0;
    {
      std::lock_guard lock(g_menusMutex);
      if (Menu* m = MenusFind(level.menu); m && static_cast<size_t>(item) < m->items.size()) {
        const MenuItem& entry = m->items[static_cast<size_t>(item)];
        id = entry.submenu ? static_cast<UINT>(item) : entry.id;
        state = entry.state | entry.type | (entry.submenu ? MF_POPUP : 0);
      }
    }
    SendMessage(g_loop->owner, WM_MENUSELECT, MAKEWPARAM(id, state), reinterpret_cast<LPARAM>(level.menu));
  }
}

// The level and item under a screen point; false when outside every level.
bool ItemAt(POINT screen, size_t* levelIndex, int* item) {
  for (size_t l = g_loop->levels.size(); l-- > 0;) {
    Level& level = g_loop->levels[l];
    RECT r;
    GetWindowRect(level.window, &r);
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
    POINT client = screen;
    ScreenToClient(level.window, &client);
    *levelIndex = l;
    *item = -1;
    for (size_t i = 0; i < level.rects.size(); ++i) {
      const RECT& ir = level.rects[i];
      if (client.y + level.scroll >= ir.top && client.y + level.scroll < ir.bottom) *item = static_cast<int>(i);
    }
    return true;
  }
  return false;
}

bool ItemInfo(HMENU menu, int index, MenuItem* out) {
  std::lock_guard lock(g_menusMutex);
  Menu* m = MenusFind(menu);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return false;
  *out = m->items[static_cast<size_t>(index)];
  return true;
}

bool Selectable(const MenuItem& item) { return !(item.type & MF_SEPARATOR) && !(item.state & (MF_GRAYED | MF_DISABLED)); }

void OpenSubmenu(size_t levelIndex, int index) {
  MenuItem item;
  if (!ItemInfo(g_loop->levels[levelIndex].menu, index, &item) || !item.submenu || !Selectable(item)) return;
  CloseLevelsAbove(levelIndex + 1);
  if (!(g_loop->flags & TPM_NONOTIFY))
    SendMessage(g_loop->owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item.submenu), MAKELPARAM(index, FALSE));
  RECT r;
  GetWindowRect(g_loop->levels[levelIndex].window, &r);
  const Level& level = g_loop->levels[levelIndex];
  OpenLevel(item.submenu, r.right - 2, r.top + level.rects[static_cast<size_t>(index)].top - level.scroll, 0);
}

void Choose(size_t levelIndex, int index) {
  MenuItem item;
  if (!ItemInfo(g_loop->levels[levelIndex].menu, index, &item) || !Selectable(item)) return;
  if (item.submenu) {
    OpenSubmenu(levelIndex, index);
    return;
  }
  g_loop->chosen = item.id;
  g_loop->done = true;
}

void HandleMouse(const MSG& message) {
  const POINT screen = message.pt;
  size_t levelIndex = 0;
  int item = -1;
  const bool inside = ItemAt(screen, &levelIndex, &item);
  switch (message.message) {
    case WM_MOUSEMOVE:
      if (inside && g_loop->levels[levelIndex].hilite != item) {
        CloseLevelsAbove(levelIndex + 1);
        SetHilite(levelIndex, item);
        if (item >= 0) OpenSubmenu(levelIndex, item);
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      if (!inside) g_loop->done = true;
      break;
    case WM_MOUSEWHEEL:
      if (inside) ScrollBy(g_loop->levels[levelIndex], -GET_WHEEL_DELTA_WPARAM(message.wParam) / WHEEL_DELTA * 60);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (inside && item >= 0 && (message.message == WM_LBUTTONUP || (g_loop->flags & TPM_RIGHTBUTTON)))
        Choose(levelIndex, item);
      break;
    default:
      break;
  }
}

void MoveHilite(int step) {
  Level& level = g_loop->levels.back();
  const int count = static_cast<int>(level.rects.size());
  int index = level.hilite;
  for (int tries = 0; tries < count; ++tries) {
    index = (index + step + count) % count;
    MenuItem item;
    if (ItemInfo(level.menu, index, &item) && !(item.type & MF_SEPARATOR)) {
      SetHilite(g_loop->levels.size() - 1, index);
      return;
    }
  }
}

// The owner-drawn items' texts come from the layer that draws them.
std::string (*g_ownerDrawText)(ULONG_PTR data) = nullptr;

// The letter after the text's first single '&', lower-cased; 0 for none.
char MnemonicOf(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

// A letter chooses the one item it underlines, or lights the next of
// several; an item that opens a sub-menu opens it.
void ChooseByMnemonic(char letter) {
  const size_t levelIndex = g_loop->levels.size() - 1;
  Level& level = g_loop->levels.back();
  const int count = static_cast<int>(level.rects.size());
  std::vector<int> matches;
  for (int index = 0; index < count; ++index) {
    MenuItem item;
    if (!ItemInfo(level.menu, index, &item) || !Selectable(item)) continue;
    const std::string text =
        (item.type & MF_OWNERDRAW) ? (g_ownerDrawText ? g_ownerDrawText(item.data) : std::string()) : item.text;
    if (MnemonicOf(text) == letter) matches.push_back(index);
  }
  if (matches.empty()) return;
  if (matches.size() == 1) {
    SetHilite(levelIndex, matches.front());
    Choose(levelIndex, matches.front());
    return;
  }
  int next = matches.front();
  for (int index : matches)
    if (index > level.hilite) {
      next = index;
      break;
    }
  SetHilite(levelIndex, next);
}

void HandleKey(WPARAM key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    ChooseByMnemonic(static_cast<char>(std::tolower(static_cast<int>(key))));
    return;
  }
  switch (key) {
    case VK_ESCAPE:
      if (g_loop->levels.size() > 1)
        CloseLevelsAbove(g_loop->levels.size() - 1);
      else
        g_loop->done = true;
      break;
    case VK_UP: MoveHilite(-1); break;
    case VK_DOWN: MoveHilite(1); break;
    case VK_LEFT:
      if (g_loop->levels.size() > 1) CloseLevelsAbove(g_loop->levels.size() - 1);
      break;
    case VK_RIGHT:
      if (g_loop->levels.back().hilite >= 0) OpenSubmenu(g_loop->levels.size() - 1, g_loop->levels.back().hilite);
      break;
    case VK_RETURN:
    case VK_SPACE:
      if (g_loop->levels.back().hilite >= 0) Choose(g_loop->levels.size() - 1, g_loop->levels.back().hilite);
      break;
    default:
      break;
  }
}

}  // namespace

HMENU CreateMenu() {
  std::lock_guard lock(g_menusMutex);
  g_nextMenu += 4;
  HMENU handle = reinterpret_cast<HMENU>(g_nextMenu);
  g_menus[handle] = std::make_unique<Menu>();
  g_menus[handle]->popup = false;
  return handle;
}

HMENU CreatePopupMenu() {
  HMENU handle = CreateMenu();
  std::lock_guard lock(g_menusMutex);
  g_menus[handle]->popup = true;
  return handle;
}

BOOL DestroyMenu(HMENU menu) {
  std::vector<HMENU> submenus;
  {
    std::lock_guard lock(g_menusMutex);
    Menu* m = MenusFind(menu);
    if (!m) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    for (const MenuItem& item : m->items)
      if (item.submenu) submenus.push_back(item.submenu);
    g_menus.erase(menu);
  }
  for (HMENU sub : submenus) DestroyMenu(sub);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lock(g_menusMutex);
  return MenusFind(menu) ? TRUE : FALSE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  std::lock_guard lock(g_menusMutex);
  Menu* m = MenusFind(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  size_t at = m->items.size();
  if (position != static_cast<UINT>(-1)) {
    if (flags & MF_BYPOSITION) {
      at = std::min<size_t>(position, m->items.size());
    } else {
      HMENU owner = nullptr;
      int index = -1;
      if (Locate(menu, position, MF_BYCOMMAND, &owner, &index)) {
        m = MenusFind(owner);
        at = static_cast<size_t>(index);
      }
    }
  }
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  return InsertMenu(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, idOrPopup, text);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, position, flags);
  if (!item) return FALSE;
  *item = MakeItem(flags, idOrPopup, text);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  std::lock_guard lock(g_menusMutex);
  HMENU owner = nullptr;
  int index = -1;
  if (!Locate(menu, position, flags, &owner, &index)) return FALSE;
  Menu* m = MenusFind(owner);
  m->items.erase(m->items.begin() + index);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  HMENU submenu = nullptr;
  {
    std::lock_guard lock(g_menusMutex);
    HMENU owner = nullptr;
    int index = -1;
    MenuItem* item = Locate(menu, position, flags, &owner, &index);
    if (!item) return FALSE;
    submenu = item->submenu;
    Menu* m = MenusFind(owner);
    m->items.erase(m->items.begin() + index);
  }
  if (submenu) DestroyMenu(submenu);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT position, UINT check) {
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, position, check);
  if (!item) return static_cast<DWORD>(-1);
  const DWORD old = item->state & MF_CHECKED;
  item->state = (item->state & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  std::lock_guard lock(g_menusMutex);
  Menu* m = MenusFind(menu);
  if (!m) return FALSE;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    const UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
    if (key < first || key > last) continue;
    item.state = (item.state & ~MF_CHECKED) | (key == check ? MF_CHECKED : 0);
  }
  return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT position, UINT enable) {
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, position, enable);
  if (!item) return static_cast<BOOL>(-1);
  const BOOL old = static_cast<BOOL>(item->state & (MF_GRAYED | MF_DISABLED));
  item->state = (item->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

BOOL HiliteMenuItem(HWND, HMENU menu, UINT position, UINT hilite) {
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, position, hilite);
  if (!item) return FALSE;
  item->state = (item->state & ~MF_HILITE) | (hilite & MF_HILITE);
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT position, UINT byPosition) {
  std::lock_guard lock(g_menusMutex);
  Menu* m = MenusFind(menu);
  if (!m) return FALSE;
  for (MenuItem& item : m->items) item.state &= ~MF_DEFAULT;
  if (position == static_cast<UINT>(-1)) return TRUE;
  MenuItem* item = Locate(menu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!item) return FALSE;
  item->state |= MF_DEFAULT;
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(g_menusMutex);
  Menu* m = MenusFind(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, static_cast<UINT>(position), MF_BYPOSITION);
  if (!item || item->submenu) return static_cast<UINT>(-1);
  return item->id;
}

UINT GetMenuState(HMENU menu, UINT position, UINT flags) {
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, position, flags);
  if (!item) return static_cast<UINT>(-1);
  UINT state = item->state | item->type;
  if (item->submenu) state |= MF_POPUP | (static_cast<UINT>(GetMenuItemCount(item->submenu)) << 8);
  return state;
}

int GetMenuString(HMENU menu, UINT position, LPSTR text, int size, UINT flags) {
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, position, flags);
  if (!item) return 0;
  if (!text || size <= 0) return static_cast<int>(item->text.size());
  const size_t length = std::min(item->text.size(), static_cast<size_t>(size - 1));
  std::memcpy(text, item->text.data(), length);
  text[length] = '\0';
  return static_cast<int>(length);
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, static_cast<UINT>(position), MF_BYPOSITION);
  return item ? item->submenu : nullptr;
}

BOOL GetMenuItemInfo(HMENU menu, UINT position, BOOL byPosition, LPMENUITEMINFO info) {
  if (!info) return FALSE;
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!item) return FALSE;
  if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = item->type;
  if (info->fMask & MIIM_STATE) info->fState = item->state;
  if (info->fMask & MIIM_ID) info->wID = item->id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = item->submenu;
  if (info->fMask & MIIM_DATA) info->dwItemData = item->data;
  if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (info->dwTypeData && info->cch > 0) {
      const size_t length = std::min<size_t>(item->text.size(), info->cch - 1);
      std::memcpy(info->dwTypeData, item->text.data(), length);
      info->dwTypeData[length] = '\0';
    }
    info->cch = static_cast<UINT>(item->text.size());
  }
  return TRUE;
}

namespace {

void ApplyInfo(MenuItem& item, LPCMENUITEMINFO info) {
  if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) item.type = info->fType;
  if (info->fMask & MIIM_STATE) item.state = info->fState;
  if (info->fMask & MIIM_ID) item.id = info->wID;
  if (info->fMask & MIIM_SUBMENU) item.submenu = info->hSubMenu;
  if (info->fMask & MIIM_DATA) item.data = info->dwItemData;
  if ((info->fMask & (MIIM_STRING | MIIM_TYPE)) && info->dwTypeData && !(item.type & (MF_SEPARATOR | MF_OWNERDRAW)))
    item.text = info->dwTypeData;
}

}  // namespace

BOOL SetMenuItemInfo(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFO info) {
  if (!info) return FALSE;
  std::lock_guard lock(g_menusMutex);
  MenuItem* item = Locate(menu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!item) return FALSE;
  ApplyInfo(*item, info);
  return TRUE;
}

BOOL InsertMenuItem(HMENU menu, UINT position, BOOL byPosition, LPCMENUITEMINFO info) {
  if (!info) return FALSE;
  if (!InsertMenu(menu, position, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, 0, "")) return FALSE;
  std::lock_guard lock(g_menusMutex);
  HMENU owner = menu;
  int index = -1;
  Menu* m = MenusFind(menu);
  if (byPosition) {
    index = static_cast<int>(std::min<size_t>(position, m->items.size() - 1));
  } else if (Locate(menu, position, MF_BYCOMMAND, &owner, &index)) {
    index = std::max(0, index - 1);
    m = MenusFind(owner);
  } else {
    index = static_cast<int>(m->items.size()) - 1;
  }
  MenuItem& item = m->items[static_cast<size_t>(index)];
  item = MenuItem{};
  ApplyInfo(item, info);
  return TRUE;
}

BOOL GetMenuInfo(HMENU menu, LPMENUINFO info) {
  if (!info) return FALSE;
  std::lock_guard lock(g_menusMutex);
  Menu* m = MenusFind(menu);
  if (!m) return FALSE;
  const DWORD mask = info->fMask;
  *info = m->info;
  info->fMask = mask;
  return TRUE;
}

BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info) {
  if (!info) return FALSE;
  std::vector<HMENU> submenus;
  {
    std::lock_guard lock(g_menusMutex);
    Menu* m = MenusFind(menu);
    if (!m) return FALSE;
    if (info->fMask & MIM_BACKGROUND) m->info.hbrBack = info->hbrBack;
    if (info->fMask & MIM_STYLE) m->info.dwStyle = info->dwStyle;
    if (info->fMask & MIM_MAXHEIGHT) m->info.cyMax = info->cyMax;
    if (info->fMask & MIM_HELPID) m->info.dwContextHelpID = info->dwContextHelpID;
    if (info->fMask & MIM_MENUDATA) m->info.dwMenuData = info->dwMenuData;
    if (info->fMask & MIM_APPLYTOSUBMENUS)
      for (const MenuItem& item : m->items)
        if (item.submenu) submenus.push_back(item.submenu);
  }
  for (HMENU sub : submenus) SetMenuInfo(sub, info);
  return TRUE;
}

HMENU GetMenu(HWND window) {
  std::lock_guard lock(g_menusMutex);
  auto it = g_windowMenus.find(window);
  return it == g_windowMenus.end() ? nullptr : it->second;
}

// Menu bars are kept with their window but not drawn: the program's windows
// have none of their own.
BOOL SetMenu(HWND window, HMENU menu) {
  if (!IsWindow(window)) return FALSE;
  std::lock_guard lock(g_menusMutex);
  g_windowMenus[window] = menu;
  return TRUE;
}

BOOL DrawMenuBar(HWND window) { return IsWindow(window); }

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || !IsWindow(owner) || g_loop) {
    SetLastError(g_loop ? ERROR_POPUP_ALREADY_ACTIVE : ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  Loop loop;
  loop.owner = owner;
  loop.flags = flags;
  g_loop = &loop;
  if (!(flags & TPM_NONOTIFY)) {
    SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  }
  if (!OpenLevel(menu, x, y, flags)) {
    g_loop = nullptr;
    return FALSE;
  }
  HWND previousCapture = GetCapture();
  SetCapture(loop.levels.front().window);
  MSG message;
  lumira::user::ModalLoop modal(owner);
  while (!loop.done && !modal.Ended()) {
    if (!PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      SendMessage(owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(loop.levels.front().window));
      if (loop.done) break;
      if (!PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) WaitMessage();
      continue;
    }
    if (!GetMessage(&message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
      HandleMouse(message);
    } else if (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCRBUTTONUP) {
      HandleMouse(message);
    } else if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
      HandleKey(message.wParam);
      loop.endedByKey = loop.done;
    } else if (message.message == WM_CHAR || message.message == WM_KEYUP || message.message == WM_SYSKEYUP) {
      // Keys belong to the menu while it runs.
    } else {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    if (!IsWindow(owner)) loop.done = true;
  }
  // A display that delivers typed text sends a key's character after the
  // key itself: the letter or space that chose an item would otherwise be
  // typed into whatever the command opens (the first edit of its dialog).
  // Only characters that wait before any other key are the chosen key's.
  if (loop.endedByKey) {
    MSG typed;
    while (PeekMessage(&typed, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE) ||
           PeekMessage(&typed, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE)) {
    }
  }
  if (GetCapture() == (loop.levels.empty() ? nullptr : loop.levels.front().window)) ReleaseCapture();
  if (previousCapture && IsWindow(previousCapture)) SetCapture(previousCapture);
  CloseLevelsAbove(0);
  g_loop = nullptr;
  if (!(flags & TPM_NONOTIFY) && IsWindow(owner)) SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(loop.chosen);
  if (loop.chosen && !(flags & TPM_NONOTIFY)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(loop.chosen, 0), 0);
  return TRUE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void*) {
  return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

void SetOwnerDrawMenuText(std::string (*text)(ULONG_PTR data)) { g_ownerDrawText = text; }

BOOL EndMenu() {
  if (!g_loop) return FALSE;
  g_loop->done = true;
  if (!g_loop->levels.empty()) PostMessage(g_loop->levels.front().window, WM_NULL, 0, 0);
  return TRUE;
}

BOOL GetMenuItemRect(HWND, HMENU menu, UINT position, LPRECT rect) {
  if (!g_loop || !rect) return FALSE;
  for (const Level& level : g_loop->levels) {
    if (level.menu != menu || position >= level.rects.size()) continue;
    *rect = level.rects[position];
    OffsetRect(rect, 0, -level.scroll);
    POINT origin{0, 0};
    ClientToScreen(level.window, &origin);
    rect->left += origin.x, rect->right += origin.x, rect->top += origin.y, rect->bottom += origin.y;
    return TRUE;
  }
  return FALSE;
}
