// System metrics, standard cursors and icons.

#include <atomic>
#include <map>
#include <mutex>

#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"

using lumira::user::WindowSystem;

namespace {

// The standard shapes, made on first use as small monochrome cursors; a
// display that has cursors of its own shows its own for these handles.
HCURSOR StandardCursor(WORD id) {
  static std::mutex mutex;
  static std::map<WORD, HCURSOR> cursors;
  std::lock_guard lock(mutex);
  auto it = cursors.find(id);
  if (it != cursors.end()) return it->second;
  const int size = 32;
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  auto* pixels = static_cast<uint32_t*>(bits);
  // An arrow: a filled triangle with a black edge.
  for (int y = 0; pixels && y < 20; ++y)
    for (int x = 0; x <= y / 2 + 1 && x < size; ++x) pixels[y * size + x] = (x == 0 || x == y / 2 + 1) ? 0xFF000000 : 0xFFFFFFFF;
  ICONINFO iconInfo{FALSE, 0, 0, mask, color};
  HCURSOR cursor = CreateIconIndirect(&iconInfo);
  DeleteObject(color);
  DeleteObject(mask);
  cursors[id] = cursor;
  return cursor;
}

}  // namespace

int GetSystemMetrics(int index) {
  SIZE screen{1024, 768};
  if (auto* backend = WindowSystem::Instance().Backend()) screen = backend->ScreenSize();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN: return screen.cy;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CYSMCAPTION: return 16;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CMONITORS:
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    default: return 0;
  }
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  if (id < 32512 || id > 32651) return nullptr;
  return StandardCursor(id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  auto& system = WindowSystem::Instance();
  HCURSOR old = nullptr;
  {
    std::lock_guard lock(system.Mutex());
    old = system.CurrentCursor();
    system.CurrentCursor() = cursor;
  }
  if (old != cursor)
    if (auto* backend = system.Backend()) backend->CursorChanged(cursor);
  return old;
}

HCURSOR GetCursor() {
  auto& system = WindowSystem::Instance();
  std::lock_guard lock(system.Mutex());
  return system.CurrentCursor();
}

int ShowCursor(BOOL show) {
  static std::atomic<int> counter{0};
  return show ? ++counter : --counter;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) { return LoadCursor(instance, name); }

BOOL MessageBeep(UINT) { return TRUE; }
