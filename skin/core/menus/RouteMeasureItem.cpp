#include "skin/core/menus/RouteMeasureItem.h"

#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWnd.h"
#include "platform/mfc/MenuItemRouting.h"

namespace {

struct DescendantSearch {
  int id;
  HWND found;
};

}  // namespace

CMenu* FindMenuOfItem(CMenu* menu, UINT id) { return AfxFindMenuOfItem(menu, id); }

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
  AfxRouteMenuMeasureItem(window->GetSafeHwnd(), measure);
}
