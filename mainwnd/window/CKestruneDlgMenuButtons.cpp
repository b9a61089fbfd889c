// The menu buttons of the main window: each command opens its menu under
// the skin's button of that id (pressed while the menu is open), or at the
// pointer when the skin has no such button (the album menu's key). The
// active list's button opens the list's own context menu. The File menu
// follows the left button, the others the right. The favourites button
// opens the favourite folders the same way.

#include "browser/lists/CTessoBaseListbox.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainMenus.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

constexpr UINT kFileButton = 2701, kListButton = 2712, kFavoritesButton = 2736;
constexpr UINT kMenuButtons[] = {kFileButton, kListButton, 2714, 2715, 2762, 2824, 2850, 4000};

}  // namespace

void CKestruneDlg::RegisterMenuButtons() {
  for (UINT id : kMenuButtons)
    m_commands.Add(id, [this](UINT button) { ShowMenuButtonMenu(button); });
  m_commands.Add(kFavoritesButton, [this](UINT) { ShowFavoritesButtonMenu(); });
}

POINT CKestruneDlg::MenuButtonCorner(UINT button) {
  POINT at{};
  ::GetCursorPos(&at);
  CWnd* control = GetDlgItem(static_cast<int>(button));
  if (control && control->GetSafeHwnd()) {
    RECT rect{};
    control->GetWindowRect(&rect);
    at = POINT{rect.left, rect.bottom};
  }
  return at;
}

void CKestruneDlg::ShowFavoritesButtonMenu() {
  const POINT at = MenuButtonCorner(kFavoritesButton);
  ShowFavoritesMenu(at.x, at.y, true);
}

void CKestruneDlg::ShowMenuButtonMenu(UINT button) {
  const POINT at = MenuButtonCorner(button);
  CWnd* control = GetDlgItem(static_cast<int>(button));
  if (button == kListButton) {
    if (auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(GetActiveListIdOrExplorer())))
      list->ShowContextMenu(at.x, at.y, this, 0);
    return;
  }
  CRV_Menu menu;
  if (!m_designerHooks.GetMenus().BuildMenuOf(button, menu)) return;
  if (menu.GetMenuItemCount() == 0) return;
  auto* pressed = dynamic_cast<CRV_UniButton*>(control);
  if (pressed) pressed->SetCheck(TRUE, TRUE);
  const UINT flags = TPM_RETURNCMD | (button == kFileButton ? TPM_LEFTBUTTON : TPM_RIGHTBUTTON);
  const UINT command = static_cast<UINT>(menu.TrackPopupMenu(flags, at.x, at.y, this));
  if (pressed && pressed->GetSafeHwnd()) pressed->SetCheck(FALSE, TRUE);
  if (command) SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}
