#include "skin/core/menus/RouteMeasureItem.h"

#include "platform/mfc/AfxThreadState.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWnd.h"

namespace {

// Submenus are searched this deep at most, so that a menu that contains
// itself cannot loop.
constexpr int kMaxDepth = 32;

struct DescendantSearch {
  int id;
  HWND found;
};

CMenu* FindMenuOfItemBelow(CMenu* menu, UINT id, int depth) {
  if (!menu || !menu->m_hMenu || depth > kMaxDepth) return nullptr;
  const HMENU handle = menu->m_hMenu;
  const int count = ::GetMenuItemCount(handle);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = ::GetSubMenu(handle, i)) {
      if (CMenu* object = CMenu::FromHandlePermanent(sub)) {
        if (static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub)) == id) return menu;
        if (CMenu* found = FindMenuOfItemBelow(object, id, depth + 1)) return found;
        continue;
      }
    }
    if (::GetMenuItemID(handle, i) == id) return menu;
  }
  return nullptr;
}

}  // namespace

CMenu* FindMenuOfItem(CMenu* menu, UINT id) { return FindMenuOfItemBelow(menu, id, 0); }

void RouteMeasureItem(CWnd* window, LPMEASUREITEMSTRUCT measure) {
  if (!window || !window->GetSafeHwnd() || !measure) return;
  if (measure->CtlType != ODT_MENU) {
    DescendantSearch search{static_cast<int>(measure->CtlID), nullptr};
    EnumChildWindows(
        window->GetSafeHwnd(),
        [](HWND child, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<DescendantSearch*>(param);
          if (GetDlgCtrlID(child) != s->id) return TRUE;
          s->found = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found) ::SendMessage(search.found, WM_MEASUREITEM, measure->CtlID, reinterpret_cast<LPARAM>(measure));
    return;
  }
  const _AFX_THREAD_STATE* state = AfxGetThreadState();
  const HMENU start =
      state->m_hTrackingWindow == window->GetSafeHwnd() ? state->m_hTrackingMenu : ::GetMenu(window->GetSafeHwnd());
  CMenu* menu = CMenu::FromHandlePermanent(start);
  if (!menu) return;
  if (CMenu* found = FindMenuOfItem(menu, measure->itemID)) found->MeasureItem(measure);
}
