// A list's context menu fitted to the main window's state: the list's
// view, the select mode and the rating pop-up checked, "Thumbnails" greyed
// for a tree whose rows below the first open further, the shortcut texts
// (never on the camera list, whose keys are the camera's), hidden files
// checked while shown, and the list background only on the explorer list.

#include "browser/explorer/CExplorerListBox.h"
#include "browser/lists/CFilesListbox.h"
#include "browser/lists/CGroupedSortBase.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

constexpr int kListMenuExplorerList = 2950, kCameraList = 2955;
constexpr UINT kThumbnailsCommand = 34253, kNameFromInfoCommand = 34235;

struct ViewItem {
  UINT id;
  int view;
};
constexpr ViewItem kViewItems[] = {{34254, CTessoBaseListbox::kDetail},
                                   {kThumbnailsCommand, CTessoBaseListbox::kThumbnail},
                                   {35241, CTessoBaseListbox::kThumbnailWOT},
                                   {35234, CTessoBaseListbox::kStrip}};

void Check(CRV_Menu& menu, UINT id) { menu.CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED); }

// Every item of the command, in the menu and its sub-menus.
void RemoveEvery(CRV_Menu& menu, UINT id) {
  for (int guard = 0; guard < 64 && menu.GetMenuState(id, MF_BYCOMMAND) != static_cast<UINT>(-1); ++guard)
    if (!menu.RemoveMenu(id, MF_BYCOMMAND)) return;
}

// Whether a top-level row after the first has rows of its own.
bool LaterRowOpensFurther(CTessoBaseListbox& list) {
  CRV_RVTLCViewItem* row = list.GetFirstChildItem(nullptr);
  if (!row) return false;
  for (row = list.GetNextSiblingItem(row); row; row = list.GetNextSiblingItem(row))
    if (list.GetFirstChildItem(row)) return true;
  return false;
}

}  // namespace

void CKestruneDlg::ConfigureListMenu(CRV_Menu& menu, int listId) {
  if (auto* list = dynamic_cast<CTessoBaseListbox*>(GetListbox(listId))) {
    for (const ViewItem& item : kViewItems)
      if (list->GetViewType() == item.view) Check(menu, item.id);
    if (m_commands.IsChecked(kSelectModeCommand)) Check(menu, kSelectModeCommand);
    if (!dynamic_cast<CGroupedSortBase*>(list) && LaterRowOpensFurther(*list))
      menu.EnableMenuItem(kThumbnailsCommand, MF_BYCOMMAND | MF_GRAYED);
    if (dynamic_cast<CFilesListbox*>(list) && m_commands.IsChecked(kRatingPopupCommand))
      Check(menu, kRatingPopupCommand);
  }
  RemoveEvery(menu, kNameFromInfoCommand);
  menu.RemoveRedundantSeparators();
  if (listId != kCameraList) m_keys.AppendShortcutsToMenu(menu);
  if (CExplorerListBox::AreHiddenFilesShown()) Check(menu, kShowHiddenFilesCommand);
  if (listId != kListMenuExplorerList) RemoveEvery(menu, kListBackgroundCommand);
  menu.RemoveRedundantSeparators();
}
