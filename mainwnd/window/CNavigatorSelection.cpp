/*
 * Takes a list id from a notification, finds that list in the window and hands its browse state
 * back to the window to be opened. The public handlers return whether the id was theirs, not
 * whether anything opened: the results of ApplyFilterOf and OnDesktopTreeSelection are dropped.
 * Lists are looked up anew on each call, so one that does not exist simply ends the work.
 */
#include "mainwnd/window/CNavigatorSelection.h"

#include "browser/explorer/CDesktopTreeListBox.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/MainWindowCounters.h"
#include "skin/treelist/CRV_RVTLCView.h"

bool CNavigatorSelection::OnSelection(int listId) {
  switch (listId) {
    case kCategories: {
      // A category selection counts only while the user works in that list;
      // a selection made by a fill is not the user's.
      CTessoMain* controller = CTessoMain::GetInstance();
      if (controller && controller->GetActiveListId() == kCategories) {
        ++MainWindowCounters::Instance().tabCategories;
        ApplyFilterOf(listId);
      }
      // A selection that is not counted is still handled, so the caller does not pass it on.
      return true;
    }
    case kCalendar:
    case kFolders:
      ApplyFilterOf(listId);
      return true;
    case kDesktopTree:
      OnDesktopTreeSelection();
      return true;
    default:
      return false;
  }
}

bool CNavigatorSelection::OnCheckChanged(int listId) {
  if (listId != kCategories) return false;
  ++MainWindowCounters::Instance().tabCategories;
  ApplyFilterOf(listId);
  return true;
}

bool CNavigatorSelection::ApplyFilterOf(int listId) {
  auto* list = dynamic_cast<CTessoBaseListbox*>(m_window.GetListbox(listId));
  // The cast gives null both for a missing list and for one of another type.
  if (!list) return false;
  return ApplyBrowseInfo(listId, list->GetFilter());
}

bool CNavigatorSelection::ApplyBrowseInfo(int listId, void* state) { return m_window.ApplyBrowseInfo(listId, state); }

bool CNavigatorSelection::OnDesktopTreeSelection() {
  auto* tree = dynamic_cast<CDesktopTreeListBox*>(m_window.GetListbox(kDesktopTree));
  if (!tree) return false;
  CRV_RVTLCViewItem* node = tree->GetFirstSelectedItem();
  if (dynamic_cast<CYVHiddenFilesFolder*>(node)) {
    // The hidden files are not a place to go: the node offers its menu.
    RECT rect{};
    CWnd* control = tree->GetControlWindow();
    if (!control || !tree->GetView() || !tree->GetView()->GetItemRect(node, &rect)) return false;
    // The item's rectangle is in the control's client coordinates, while the menu is placed on the
    // screen.
    control->ClientToScreen(&rect);
    tree->ShowContextMenu(rect.left, rect.top, &m_window, 0);
    return true;
  }
  return ApplyBrowseInfo(kDesktopTree, tree->GetSelectedBrowseInfo());
}
