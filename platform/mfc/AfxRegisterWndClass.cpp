#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/mfc/CWnd.h"

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // One class per combination, named after it, so asking twice gives the
  // class made the first time; the names live as long as the program.
  static std::mutex mutex;
  static std::set<std::string> names;
  char name[96];
  if (!cursor && !background && !icon)
    std::snprintf(name, sizeof name, "Afx:%p:%x", static_cast<void*>(nullptr), classStyle);
  else
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(nullptr), classStyle,
                  static_cast<void*>(cursor), static_cast<void*>(background), static_cast<void*>(icon));
  std::lock_guard lock(mutex);
  auto [it, added] = names.insert(name);
  if (added) {
    WNDCLASSEX c{};
    c.cbSize = sizeof c;
    c.style = classStyle;
    c.lpfnWndProc = &::DefWindowProc;
    c.hCursor = cursor;
    c.hbrBackground = background;
    c.hIcon = icon;
    c.lpszClassName = it->c_str();
    WNDCLASSEX existing{};
    if (!::GetClassInfoEx(nullptr, c.lpszClassName, &existing) && !::RegisterClassEx(&c)) {
      names.erase(it);
      return nullptr;
    }
  }
  return it->c_str();
}
