// Cursors: the standard shapes, the current cursor and its show count.

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/StandardCursors.h"
#include "platform/user/SystemIcons.h"
#include "platform/user/User.h"
#include "platform/user/WindowSystem.h"

using lumira::user::WindowSystem;

namespace {

constexpr WORD kStandardShapes[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                    32644, 32645, 32646, 32648, 32649, 32650, 32651};

struct Standard {
  std::mutex mutex;
  std::map<WORD, HCURSOR> byShape;
  std::map<HCURSOR, WORD> byHandle;
};
Standard& TheStandard() {
  static Standard* standard = new Standard();  // cursors live as long as the process
  return *standard;
}

bool IsStandardShape(WORD id) {
  for (WORD shape : kStandardShapes)
    if (shape == id) return true;
  return false;
}

// A 32-pixel picture of the shape with straight alpha: an arrow, except a
// bar for the text cursor and a cross for the cross and move cursors.
HCURSOR DrawShape(WORD id) {
  constexpr int size = 32;
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  auto* pixels = static_cast<uint32_t*>(bits);
  DWORD hotX = 0, hotY = 0;
  if (pixels) {
    if (id == 32513) {
      for (int y = 4; y < 24; ++y) pixels[y * size + 8] = 0xFF000000;
      hotX = 8, hotY = 14;
    } else if (id == 32515 || id == 32646) {
      for (int i = 4; i < 29; ++i) pixels[16 * size + i] = pixels[i * size + 16] = 0xFF000000;
      hotX = hotY = 16;
    } else {
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x <= y / 2 + 1 && x < size; ++x)
          pixels[y * size + x] = (x == 0 || x == y / 2 + 1) ? 0xFF000000 : 0xFFFFFFFF;
    }
  }
  ICONINFO iconInfo{FALSE, hotX, hotY, mask, color};
  HCURSOR cursor = CreateIconIndirect(&iconInfo);
  DeleteObject(color);
  DeleteObject(mask);
  return cursor;
}

// The program's own cursors and icons, "<folder>/<id>.png" beside the
// program, by id; null for an id without a picture (callers then take a
// standard shape). A missing picture is not remembered: the files may come later (a test
// draws them, an installation is repaired).
HICON ProgramPicture(const char* folder, WORD id, BOOL icon) {
  static std::mutex mutex;
  static auto* made = new std::map<std::string, HICON>();  // they live as long as the process
  std::lock_guard lock(mutex);
  const std::string key = lumira::user::ResourceTable::Instance().Folder() + "/" + folder + "/" + std::to_string(id);
  if (auto it = made->find(key); it != made->end()) return it->second;
  HBITMAP color = lumira::user::LoadPngResource(folder, id);
  if (!color) return nullptr;
  BITMAP picture{};
  GetObject(color, sizeof picture, &picture);
  HBITMAP mask = CreateBitmap(picture.bmWidth, picture.bmHeight, 1, 1, nullptr);
  // The program's cursors are markers: they point with their middle.
  ICONINFO iconInfo{icon, static_cast<DWORD>(picture.bmWidth / 2), static_cast<DWORD>(picture.bmHeight / 2), mask,
                    color};
  HICON handle = CreateIconIndirect(&iconInfo);
  DeleteObject(color);
  DeleteObject(mask);
  if (handle) (*made)[key] = handle;
  return handle;
}

HCURSOR ProgramCursor(WORD id) { return ProgramPicture("cursors", id, FALSE); }

}  // namespace

namespace lumira::user {

WORD StandardCursorShape(HCURSOR cursor) {
  Standard& standard = TheStandard();
  std::lock_guard lock(standard.mutex);
  auto it = standard.byHandle.find(cursor);
  return it == standard.byHandle.end() ? 0 : it->second;
}

}  // namespace lumira::user

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  if (!IsStandardShape(id)) return ProgramCursor(id);
  Standard& standard = TheStandard();
  std::lock_guard lock(standard.mutex);
  auto it = standard.byShape.find(id);
  if (it != standard.byShape.end()) return it->second;
  HCURSOR cursor = DrawShape(id);
  if (!cursor) return nullptr;
  standard.byShape[id] = cursor;
  standard.byHandle[cursor] = id;
  return cursor;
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

// Without an instance the system's icons (IDI_ ids); with one, the
// program's icons, "icons/<id>.png" beside the program, else its cursors.
HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  if (!instance) return lumira::user::SystemIcon(id);
  // The program's icons, "icons/<id>.png"; the cursors' pictures serve as
  // icons too.
  if (HICON icon = ProgramPicture("icons", id, TRUE)) return icon;
  return LoadCursor(instance, name);
}
