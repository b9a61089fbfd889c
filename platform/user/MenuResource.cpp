// Menus of the resource table ("menus/<id>.mnu") in the standard menu
// template: a header of two words (version 0, no extra bytes), then the
// items, each a flags word, an id word unless it opens a submenu, and its
// text in UTF-16 up to a NUL; a submenu's items follow its item, and the
// flag MF_END marks the last item of each level. An item with id 0 and no
// text is a separator.

#include <vector>

#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/user/MenuResource.h"
#include "platform/user/User.h"

namespace {

constexpr WORD kEnd = 0x80;
// The flags a menu template may carry besides MF_POPUP and the end mark.
constexpr WORD kItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK;
// Far more than any menu of the program; a damaged file cannot make the
// reader recurse or allocate without end.
constexpr int kMaxDepth = 16;
constexpr int kMaxItems = 4096;

class TemplateReader {
 public:
  TemplateReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

  // The items of one level into `menu`; false for a damaged template.
  bool ReadLevel(HMENU menu, int depth) {
    if (depth > kMaxDepth) return false;
    for (;;) {
      WORD flags = 0;
      if (!Word(flags) || ++m_items > kMaxItems) return false;
      WORD id = 0;
      if (!(flags & MF_POPUP) && !Word(id)) return false;
      std::string text;
      if (!Text(text)) return false;
      const UINT itemFlags = flags & kItemFlags;
      if (flags & MF_POPUP) {
        HMENU submenu = CreatePopupMenu();
        if (!submenu) return false;
        if (!ReadLevel(submenu, depth + 1) ||
            !AppendMenu(menu, itemFlags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text.c_str())) {
          DestroyMenu(submenu);
          return false;
        }
      } else if (id == 0 && text.empty()) {
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      } else {
        AppendMenu(menu, itemFlags | MF_STRING, id, text.c_str());
      }
      if (flags & kEnd) return true;
    }
  }
  bool Header() {
    WORD version = 0, extra = 0;
    return Word(version) && Word(extra) && version == 0 && Skip(extra);
  }

 private:
  bool Word(WORD& out) {
    if (m_size - m_at < 2) return false;
    out = static_cast<WORD>(m_data[m_at] | m_data[m_at + 1] << 8);
    m_at += 2;
    return true;
  }
  bool Skip(size_t count) {
    if (m_size - m_at < count) return false;
    m_at += count;
    return true;
  }
  bool Text(std::string& out) {
    std::u16string wide;
    for (WORD unit = 0;;) {
      if (!Word(unit)) return false;
      if (!unit) break;
      wide.push_back(static_cast<char16_t>(unit));
    }
    out = utf8::FromUtf16(wide.data(), wide.size());
    return true;
  }

  const BYTE* m_data;
  size_t m_size;
  size_t m_at = 0;
  int m_items = 0;
};

HMENU MenuFromTemplate(const BYTE* data, size_t size) {
  if (!data) return nullptr;
  TemplateReader reader(data, size);
  HMENU menu = CreateMenu();
  if (menu && reader.Header() && reader.ReadLevel(menu, 0)) return menu;
  if (menu) DestroyMenu(menu);
  SetLastError(ERROR_INVALID_DATA);
  return nullptr;
}

}  // namespace

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  HRSRC resource = FindResource(nullptr, name, RT_MENU);
  if (!resource) return nullptr;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, resource)));
  return MenuFromTemplate(data, SizeofResource(nullptr, resource));
}
