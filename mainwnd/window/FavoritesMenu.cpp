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
  for (int i = 0; i < count; ++i) {
    char name[kNameLimit + 1] = {};
    favorites.GetName(i, name, sizeof name);
    menu.AppendMenu(MF_STRING, kFirstFavorite + static_cast<UINT>(i), name);
  }
  if (count > 0) menu.AppendMenu(MF_SEPARATOR, 0, "");
  menu.AppendMenu(MF_STRING | (canAdd ? MF_ENABLED : MF_GRAYED), kAddToFavorites,
                  ProgramText(kAddToFavorites, "Add to favorites").GetString());
  menu.AppendMenu(MF_STRING, kManageFavorites, ProgramText(kManageFavorites, "Manage favorites...").GetString());
}

}  // namespace favoritesmenu
