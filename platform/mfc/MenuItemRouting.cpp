/*
 * Finds the menu object for an owner-draw request along two paths: a draw request carries its menu
 * handle in hwndItem, while a measure request carries only an item id, so the menu tree is
 * searched for it.
 */
#include "platform/mfc/MenuItemRouting.h"

#include "platform/mfc/AfxThreadState.h"
#include "platform/mfc/CMenu.h"

namespace {

// Submenus are searched this deep at most, so that a menu that contains
// itself cannot loop.
constexpr int kMaxMenuDepth = 32;

CMenu* FindMenuOfItemBelow(CMenu* menu, UINT id, int depth) {
  if (!menu || !menu->m_hMenu || depth > kMaxMenuDepth) return nullptr;
  const HMENU handle = menu->m_hMenu;
  const int count = ::GetMenuItemCount(handle);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = ::GetSubMenu(handle, i)) {
      if (CMenu* object = CMenu::FromHandlePermanent(sub)) {
        // An item that opens a submenu is known by that submenu's handle, cut to UINT just as
        // itemID holds it.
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

CMenu* AfxFindMenuOfItem(CMenu* menu, UINT id) { return FindMenuOfItemBelow(menu, id, 0); }

bool AfxRouteMenuDrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw || draw->CtlType != ODT_MENU) return false;
  CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(draw->hwndItem));
  if (!menu) return false;
  menu->DrawItem(draw);
  return true;
}

bool AfxRouteMenuMeasureItem(HWND owner, LPMEASUREITEMSTRUCT measure) {
  if (!owner || !measure || measure->CtlType != ODT_MENU) return false;
  const _AFX_THREAD_STATE* state = AfxGetThreadState();
  // A tracked popup is no part of the menu bar, so while `owner` tracks one the search starts
  // there.
  const HMENU start = state->m_hTrackingWindow == owner ? state->m_hTrackingMenu : ::GetMenu(owner);
  CMenu* found = AfxFindMenuOfItem(CMenu::FromHandlePermanent(start), measure->itemID);
  if (!found) return false;
  found->MeasureItem(measure);
  return true;
}
