/*
 * Fills the favourites menu and decides whether the active list may add to it. Build works in two
 * ways: it replaces a placeholder in a loaded menu, or appends the whole set of items when there
 * is no placeholder.
 */
#include "mainwnd/window/FavoritesMenu.h"

#include <algorithm>

#include "browser/stores/CFavoritenList.h"
#include "foundation/text/ProgramText.h"
#include "skin/core/menus/CRV_Menu.h"

namespace favoritesmenu {

bool CanAdd(int activeList, bool explorerCanAdd, bool treeCanAdd) {
  switch (activeList) {
    case kExplorerList:
      return explorerCanAdd;
    case kPlaylistList:
      return explorerCanAdd || treeCanAdd;
    case kFolderTree:
    case kWebList:
      return true;
    default:
      return false;
  }
}

void Build(CRV_Menu& menu, const CFavoritenList& favorites, bool canAdd) {
  const int count = std::min(favorites.GetCount(), kMaxItems);
  // The program's menu holds the commands already, with the place of the
  // favourites marked.
  int place = -1;
  // Stays -1 without a placeholder; submenus report an ID of -1 and so never match.
  for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
    if (menu.GetMenuItemID(i) == kPlaceholder) place = i;
  for (int i = 0; i < count; ++i) {
    char name[kNameLimit + 1] = {};
    favorites.GetName(i, name, sizeof name);
    const UINT id = kFirstFavorite + static_cast<UINT>(i);
    // Each insertion pushes the placeholder down by one, so place + i keeps the order: with place
    // 4, three favourites land at 4, 5 and 6 and the placeholder moves to 7.
    if (place >= 0)
      menu.InsertMenu(static_cast<UINT>(place + i), MF_BYPOSITION | MF_STRING, id, name);
    else
      menu.AppendMenu(MF_STRING, id, name);
  }
  if (place >= 0) {
    // Deleted by command, as its position has changed by now. With no favourites, its removal can
    // leave separators side by side.
    menu.DeleteMenu(kPlaceholder, MF_BYCOMMAND);
    menu.EnableMenuItem(kAddToFavorites, MF_BYCOMMAND | (canAdd ? MF_ENABLED : MF_GRAYED));
    menu.RemoveRedundantSeparators();
    return;
  }
  if (count > 0) menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING | (canAdd ? MF_ENABLED : MF_GRAYED), kAddToFavorites,
                  ProgramText(kAddToFavorites, "Add to favorites").GetString());
  menu.AppendMenu(MF_STRING, kManageFavorites, ProgramText(kManageFavorites, "Manage favorites...").GetString());
}

}  // namespace favoritesmenu
