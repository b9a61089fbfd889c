// The favourite folders: their menu, going to one, adding the explorer's
// folder or the folder tree's selection, and the manager dialog.

#include <string>

#include "browser/explorer/CExplorerListBox.h"
#include "browser/stores/CFavoritenList.h"
#include "browser/stores/CFavoritenManagerDlg.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "app/skin/MenuSkin.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/FavoritesMenu.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "platform/files/ShellPath.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/info/InfoMessageBox.h"

namespace {

namespace favorites = favoritesmenu;

// Accepts null, since callers pass a dynamic_cast result straight in. Both the menu and
// AddExplorerFolderToFavorites ask here, so they apply the same rule.
bool ExplorerCanAdd(CExplorerListBox* explorer) { return explorer && explorer->IsLocalFolderView(); }

bool TreeHasSelection(CRV_RVTLCBaseListbox* tree) { return tree && tree->GetFirstSelectedItem(); }

}  // namespace

void CKestruneDlg::ShowFavoritesMenu(int x, int y, bool skinned) {
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(favorites::kExplorerList));
  int active = GetActiveListIdOrExplorer();
  // Worked out from the list that was active on entry. It has to come before the switch below,
  // which replaces a play list id in `active`.
  const bool canAdd = favorites::CanAdd(active, ExplorerCanAdd(explorer), TreeHasSelection(GetListbox(favorites::kFolderTree)));
  // From the play list, "Add to favorites" works on an explorer list.
  if (active == favorites::kPlaylistList) {
    active = GetListbox(favorites::kExplorerList) ? favorites::kExplorerList : favorites::kFolderTree;
    // AddToFavorites looks the active list up again and ignores anything but the explorer and the
    // folder tree, so the switch must reach the controller. It stays in force even if the menu is
    // dismissed.
    if (CTessoMain* controller = CTessoMain::GetInstance()) controller->SetActiveListId(active);
  }
  // The menu is made with its handle; a plain one draws no items itself.
  CRV_Menu menu(nullptr, skinned ? CRV_Menu::RVMENU_OWNERDRAW : 0);
  if (!menu.GetSafeHmenu()) return;
  // Without the program's menu the favourites menu is made whole below.
  menu.LoadFromResource(favorites::kMenuId, menu.GetFlags(), nullptr);
  if (skinned) ApplySkinToMenu("MAINMENU", menu);
  favorites::Build(menu, GetFavoritenList(), canAdd);
  m_keys.AppendShortcutsToMenu(menu.GetSafeHmenu());
  ++MainWindowCounters::Instance().favoritesMenu;
  // TPM_RETURNCMD makes the call return the chosen id instead of posting a command; 0 means the
  // menu was dismissed.
  const int chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTBUTTON, x, y, this);
  if (chosen > 0) SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

// Menu ids count up from kFirstFavorite, so kFirstFavorite + 2 opens the entry at index 2. An
// entry without a path ends silently; one that can't be opened gets the message.
void CKestruneDlg::GoToFavorite(UINT id) {
  char path[CFavoritenList::kMaxPath] = {};
  if (!GetFavoritenList().GetPath(static_cast<int>(id - favorites::kFirstFavorite), path, sizeof path) || !*path) return;
  ActivateList(favorites::kExplorerList, 0, false);
  // Read back after the activation, because a tree may still be the active list; in that case the
  // folder tree follows the path instead of the explorer.
  const int active = GetActiveListIdOrExplorer();
  const int target = active == favorites::kDriveTree || active == favorites::kFolderTree ? favorites::kFolderTree : favorites::kExplorerList;
  auto* list = dynamic_cast<CExplorerListBox*>(GetListbox(target));
  // The explorer would show a folder that is gone as an empty one.
  if (list && ::PathIsDirectory(path) && list->ChangeDirectory(CTessoPath(path), CExplorerListBox::kFolderListing, nullptr, nullptr)) return;
  // Reached when the target list is missing, the path is no directory at the moment, or
  // ChangeDirectory reports failure.
  InfoMessageBox(ProgramText(12173, "Drive or folder not ready, not available or protected."), 0,
                 MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
}

void CKestruneDlg::AddExplorerFolderToFavorites() {
  auto* explorer = dynamic_cast<CExplorerListBox*>(GetListbox(favorites::kExplorerList));
  if (!ExplorerCanAdd(explorer)) return;
  GetFavoritenList().AddWithPrompt(explorer->GetCurrentPathText(), this);
  ++MainWindowCounters::Instance().favoritesAdd;
}

// Prompts once for each selected row that has a path: three rows, one of them without a path, give
// two prompts.
void CKestruneDlg::AddTreeSelectionToFavorites() {
  auto* tree = dynamic_cast<CExplorerListBox*>(GetListbox(favorites::kFolderTree));
  if (!tree) return;
  CFileInfoArray selected;
  if (tree->CollectSelectedFileInfos(selected, FALSE, FALSE, FALSE, FALSE) <= 0) return;
  for (int i = 0; i < selected.GetCount(); ++i)
    if (CFileInfo* record = selected.GetAt(i); record && record->GetPath() && *record->GetPath())
      GetFavoritenList().AddWithPrompt(record->GetPath(), this);
}

// Other active lists do nothing here, which is why ShowFavoritesMenu moves the active list off the
// play list first.
void CKestruneDlg::AddToFavorites() {
  const int active = GetActiveListIdOrExplorer();
  if (active == favorites::kExplorerList)
    AddExplorerFolderToFavorites();
  else if (active == favorites::kFolderTree)
    AddTreeSelectionToFavorites();
}

void CKestruneDlg::ManageFavorites() {
  CFavoritenManagerDlg dialog(this);
  // The dialog gets the address of the program's own list, so it must be set before DoModal and
  // nothing is copied back afterwards.
  dialog.SetList(&GetFavoritenList());
  dialog.DoModal();
}
