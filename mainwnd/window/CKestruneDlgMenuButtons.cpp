// The menu buttons of the main window: each command opens its menu under
// the skin's button of that id (pressed while the menu is open), or at the
// pointer when the skin has no such button (the album menu's key). The
// active list's button opens the list's own context menu. The File menu
// follows the left button, the others the right. The favourites button
// opens the favourite folders the same way, and the export button its
// export menu, staying pressed until the chosen export has run.

#include "browser/lists/CTessoBaseListbox.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CMainMenus.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

constexpr UINT kFileButton = 2701, kListButton = 2712, kFavoritesButton = 2736, kExportButton = 35019;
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
  if (button == kListButton) {
    const POINT at = MenuButtonCorner(button);
    // What the list cannot do now shows greyed, as from the navigator's
    // header; the list's own right click removes it.
    if (auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(GetActiveListIdOrExplorer())))
      list->ShowContextMenu(at.x, at.y, this, CTessoBaseListbox::kCommandGrayed);
    return;
  }
  CRV_Menu menu;
  if (!m_designerHooks.GetMenus().BuildMenuOf(button, menu)) return;
  TrackButtonMenu(button, menu, button == kFileButton ? TPM_LEFTBUTTON : TPM_RIGHTBUTTON, false);
}

void CKestruneDlg::ShowExportMenu() {
  CTessoMain* controller = CTessoMain::GetInstance();
  CRV_Menu menu;
  m_designerHooks.GetMenus().BuildExportMenu(menu, controller ? controller->GetActiveListId() : 0);
  TrackButtonMenu(kExportButton, menu, TPM_RIGHTBUTTON, true);
}

void CKestruneDlg::TrackButtonMenu(UINT button, CRV_Menu& menu, UINT trackFlags, bool pressedWhileRunning) {
  if (menu.GetMenuItemCount() == 0) return;
  const POINT at = MenuButtonCorner(button);
  auto* pressed = dynamic_cast<CRV_UniButton*>(GetDlgItem(static_cast<int>(button)));
  if (pressed) pressed->SetCheck(TRUE, TRUE);
  const UINT command = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | trackFlags, at.x, at.y, this));
  if (pressed && !pressedWhileRunning && pressed->GetSafeHwnd()) pressed->SetCheck(FALSE, TRUE);
  if (command) SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
  // The command may have closed the window and its buttons with it, so the
  // button is looked up again.
  if (pressedWhileRunning && GetSafeHwnd())
    if (auto* still = dynamic_cast<CRV_UniButton*>(GetDlgItem(static_cast<int>(button)))) still->SetCheck(FALSE, TRUE);
}
