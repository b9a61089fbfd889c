#pragma once
// The favourite folders' menu: one item per favourite, each with a command
// of its own in a range of 30, then "Add to favorites" and "Manage
// favorites". Which lists may add to the favourites from it.

#include "platform/base/WinTypes.h"

class CFavoritenList;
class CRV_Menu;

namespace favoritesmenu {

inline constexpr UINT kFirstFavorite = 3170, kLastFavorite = 3199;
inline constexpr int kMaxItems = static_cast<int>(kLastFavorite - kFirstFavorite + 1);
inline constexpr int kNameLimit = 127;
inline constexpr UINT kAddToFavorites = 35004, kManageFavorites = 34286;
// The program's favourites menu and the item the favourites go before.
inline constexpr UINT kMenuId = 969, kPlaceholder = 34287;
// Adds the explorer's folder, or the folder tree's selected folders.
inline constexpr UINT kAddExplorerFolder = 34288, kAddTreeSelection = 34270;
inline constexpr int kExplorerList = 2950, kPlaylistList = 2951, kFolderTree = 2957, kDriveTree = 2955,
                     kWebList = 2962;

// Whether "Add to favorites" can be chosen while `activeList` is active:
// the explorer when its folder can be added, the play list when either
// explorer list can add, the folder tree and 2962 always, no other list.
bool CanAdd(int activeList, bool explorerCanAdd, bool treeCanAdd);
// Puts the favourites (names cut to kNameLimit; at most kMaxItems) in
// place of the placeholder of the program's menu loaded into `menu`, or,
// without one, appends them, a separator and the two commands; greys "Add
// to favorites" unless `canAdd`.
void Build(CRV_Menu& menu, const CFavoritenList& favorites, bool canAdd);

}  // namespace favoritesmenu
