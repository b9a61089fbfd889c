/*
 * Keeps a folder tree in step with clicks, keys, drives and folder changes. SelectPath sorts a
 * change into removed, added, renamed or refreshed and hands the first three to recursive helpers,
 * which walk down through the nodes whose folder holds the path. ChildFor finds a node that is
 * already there, so adding the same path twice gives one node. The selected node is turned into a
 * path or a browse state, and menu commands go out as WM_COMMAND.
 */
#include "browser/explorer/CDesktopTreeListBox.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "browser/explorer/CDTLAsyncWork.h"
#include "browser/explorer/CYVMyComputerItem.h"
#include "browser/explorer/CYVTheDesktopItem.h"
#include "browser/items/CNetworkListboxItem.h"
#include "browser/items/CYVDesktopItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVHiddenFilesFolder.h"
#include "browser/lists/IFilesListServices.h"
#include "browser/stores/CBFINetwork.h"
#include "browser/stores/CBFISimple.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/network/RvNetItem.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/Mfc.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

CFileInfo* RecordOf(CRV_RVTLCViewItem* item) {
  CYVTessoItem* row = AsTessoRow(item);
  return row ? row->GetFileInfo(TRUE) : nullptr;
}

// Drops one trailing backslash, so "C:\Photos\" and "C:\Photos" compare equal; "C:\" becomes "C:".
std::string Trimmed(const char* path) {
  std::string text = path ? path : "";
  if (!text.empty() && text.back() == '\\') text.pop_back();
  return text;
}

bool IsFolderPath(const char* path) { return path && *path && GetFileTypeOfPath(path) == FileTypeFolder; }

// The rest of `path` below the node, or null.
const char* RestBelow(CRV_RVTLCViewItem* node, const char* path) {
  // Other kinds of row give null, and the walks below pass over them with all they hold.
  auto* desktop = dynamic_cast<CYVDesktopItem*>(node);
  return desktop ? desktop->GetPathBelow(path) : nullptr;
}

// No backslash, or a trailing one only.
bool IsLastComponent(const char* rest) {
  // "2020" and "2020\" count as the last component, "2020\May" does not.
  const char* slash = std::strchr(rest, '\\');
  return !slash || slash[1] == '\0';
}

}  // namespace

CDesktopTreeListBox::CDesktopTreeListBox() {
  SetTreeMode(TRUE);
  SetSortChildrenOnEvent(FALSE);
  CRV_RVTLCBaseListbox::SetSortColumnEx(kSortPath, false, false);
  // The tree's own workers in place of the explorer's: nodes never get
  // thumbnails. Without them the tree runs without background work.
  const bool installed = InstallItemAsyncWork(
      this, new CYVListboxAsyncWork(this), [] { return new CYVFileItem(static_cast<CFileInfo*>(nullptr)); },
      [](CYVTessoItem* scratch, int kind, int offset) -> CYVItemAsyncWorker* {
        return new (std::nothrow) CDTLAsyncWork(scratch, kind, offset);
      });
  if (!installed) SetAsyncWork(nullptr);
}

CDesktopTreeListBox::~CDesktopTreeListBox() = default;

bool CDesktopTreeListBox::AddItem(CRV_RVTLCViewItem* item) {
  // The mark is set before anyone knows whether the folder has subfolders; OnClickTimer clears it
  // when opening the node brings none.
  if (CYVTessoItem* row = AsTessoRow(item)) row->SetUserData(1);
  return CExplorerListBox::AddItem(item);
}

bool CDesktopTreeListBox::InsertItemAt(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int position) {
  if (CYVTessoItem* row = AsTessoRow(item)) row->SetUserData(1);
  return CExplorerListBox::InsertItemAt(item, parent, position);
}

bool CDesktopTreeListBox::InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent,
                                           CRV_RVTLCViewItem* before) {
  if (CYVTessoItem* row = AsTessoRow(item)) row->SetUserData(1);
  return CExplorerListBox::InsertItemBefore(item, parent, before);
}

CString CDesktopTreeListBox::GetCurrentPath() {
  CRV_RVTLCViewItem* node = GetFirstSelectedItem();
  if (!node) return CString(GetCurrentPathText());
  // A network node is asked first, because its name comes from the net item and not from a file
  // record.
  if (auto* network = dynamic_cast<CNetworkListboxItem*>(node); network && network->GetNetItem())
    return network->GetNetItem()->GetFullName();
  CFileInfo* record = RecordOf(node);
  return record ? CString(record->GetPath()) : CString();
}

CBrowseFileInfo* CDesktopTreeListBox::GetSelectedBrowseInfo() {
  CRV_RVTLCViewItem* node = GetFirstSelectedItem();
  if (auto* network = dynamic_cast<CNetworkListboxItem*>(node); network && network->GetNetItem()) {
    auto* state = new CBFINetwork(static_cast<int>(GetControlId()), network->GetNetItem());
    // This is the reference the caller releases.
    state->AddRef();
    return state;
  }
  CFileInfo* record = RecordOf(node);
  if (!record) return nullptr;
  auto* state = new CBFISimple(static_cast<int>(GetControlId()), record->GetPath(), record);
  state->AddRef();
  return state;
}

BOOL CDesktopTreeListBox::BrowseTo(void* browseInfo) {
  auto* state = static_cast<CBrowseFileInfo*>(browseInfo);
  if (!state) return 0;
  const int list = state->GetListId();
  // States that carry any other list id are refused, and the tree stays where it is.
  if (list != 2950 && list != static_cast<int>(kControlId)) return 0;
  return CExplorerListBox::BrowseTo(browseInfo);
}

int CDesktopTreeListBox::OnNavigationKey(UINT virtualKey, int a, int b, bool skip) {
  const int handled = CRV_RVTLCBaseListbox::OnNavigationKey(virtualKey, a, b, skip);
  // Space and Enter announce the selection at once. Other handled keys only restart the delay, so
  // a held arrow key keeps pushing the notice back.
  if (virtualKey == VK_SPACE || virtualKey == VK_RETURN)
    PostSelectionNotification();
  else if (handled)
    RestartDelayTimer(500);
  return handled;
}

void CDesktopTreeListBox::OnClickTimer(CRV_RVTLCViewItem* item, POINT clickPoint) {
  CExplorerListBox::OnClickTimer(item, clickPoint);
  auto* node = dynamic_cast<CYVDesktopItem*>(item);
  if (!node || !GetView()) return;
  // A node that already has children is only expanded, never filled again or collapsed by the
  // click.
  if (GetFirstChildItem(node)) {
    if (!GetView()->IsExpanded(node)) GetView()->ExpandItem(node, true, false);
    return;
  }
  OpenItem(node);
  // Opening brought no children, so the expand mark set on insertion is taken back and the row
  // drawn without it.
  if (IsTreeMode() && !GetFirstChildItem(node)) {
    node->SetUserData(0);
    RedrawItem(node);
  }
}

// Flag 0 takes the drive's node out; flag 1 has the My Computer nodes directly below the desktop
// node add their children again.
void CDesktopTreeListBox::OnDriveChanged(const char* rootPath, int flag) {
  if (flag == 0 && rootPath) {
    if (CRV_RVTLCViewItem* node = FindItemByPath(rootPath, nullptr)) DeleteItem(node);
  }
  if (flag == 1) {
    for (CRV_RVTLCViewItem* top = GetFirstChildItem(nullptr); top; top = GetNextSiblingItem(top)) {
      if (!dynamic_cast<CYVTheDesktopItem*>(top)) continue;
      for (CRV_RVTLCViewItem* c = GetFirstChildItem(top); c; c = GetNextSiblingItem(c))
        if (dynamic_cast<CYVMyComputerItem*>(c)) AddMyComputerChildren(c);
    }
  }
}

// ---------------------------------------------------------------- changed paths

CRV_RVTLCViewItem* CDesktopTreeListBox::ChildFor(CRV_RVTLCViewItem* level, const char* path) {
  // Both sides are trimmed and compared without case, so a stored "C:\Photos\" answers to
  // "c:\photos".
  const std::string wanted = Trimmed(path);
  for (CRV_RVTLCViewItem* c = GetFirstChildItem(level); c; c = GetNextSiblingItem(c)) {
    CFileInfo* record = RecordOf(c);
    if (record && utf8::CompareNoCase(Trimmed(record->GetPath()).c_str(), wanted.c_str()) == 0) return c;
  }
  return nullptr;
}

// A null level means the top of the tree. The walk does not stop at the first hit, so a folder
// shown in several branches goes from each of them. Only children of the current node are deleted,
// which keeps the loop's own node valid.
void CDesktopTreeListBox::RemoveFolderNodes(const char* oldPath, CRV_RVTLCViewItem* level) {
  for (CRV_RVTLCViewItem* node = GetFirstChildItem(level); node; node = GetNextSiblingItem(node)) {
    const char* rest = RestBelow(node, oldPath);
    if (!rest) continue;
    if (IsLastComponent(rest)) {
      if (CRV_RVTLCViewItem* gone = ChildFor(node, oldPath)) {
        CRV_RVTLCViewItem* selected = GetSelectedItem() ? GetSelectedItem() : GetFirstSelectedItem();
        // The next sibling has to be read while the node still exists. It is wanted only when the
        // selected node goes; a last child leaves no sibling to select.
        CRV_RVTLCViewItem* next = gone == selected ? GetNextSiblingItem(gone) : nullptr;
        DeleteItem(gone);
        if (next) SelectItem(next, true, false);
      }
    }
    RemoveFolderNodes(oldPath, node);
  }
}

// Under each node that holds the old folder, the old child is replaced by one for the new path.
// Renaming "C:\A\Old" to "C:\A\New" stops at the node "C:\A", where the rest is "Old", deletes
// that child and adds "New" in its place. Nodes below the old child go with it.
void CDesktopTreeListBox::RenameFolderNodes(const char* newPath, const char* oldPath, CRV_RVTLCViewItem* level) {
  bool found = false;
  for (CRV_RVTLCViewItem* node = GetFirstChildItem(level); node; node = GetNextSiblingItem(node)) {
    const char* rest = RestBelow(node, oldPath);
    if (!rest) continue;
    found = true;
    if (IsLastComponent(rest)) {
      bool wasSelected = false;
      if (CRV_RVTLCViewItem* gone = ChildFor(node, oldPath)) {
        // The selection is read before the delete, since the new node takes it over.
        wasSelected = GetView() && GetView()->IsItemSelected(gone);
        DeleteItem(gone);
      }
      AddFolderNode(newPath, wasSelected, node);
    }
    RenameFolderNodes(newPath, oldPath, node);
  }
  // No node here holds the old path, so the new one is simply added. The recursion also gets here
  // below a parent whose child was just replaced; FindOrCreate then meets the new node and adds no
  // second one.
  if (!found) AddFolderNode(newPath, false, level);
}

CRV_RVTLCViewItem* CDesktopTreeListBox::FindOrCreate(const char* path, CRV_RVTLCViewItem* parent, bool select) {
  // Looking first is what keeps repeated calls for one path from doubling the node.
  CRV_RVTLCViewItem* node = ChildFor(parent, path);
  if (!node) node = AddFolderRecord(path, parent);
  if (node && select) SelectItem(node, true, false);
  return node;
}

bool CDesktopTreeListBox::AddFolderNode(const char* path, bool select, CRV_RVTLCViewItem* start) {
  // Up from the start node to the first that holds the path.
  CRV_RVTLCViewItem* level = nullptr;
  // When no ancestor holds the path, or the start is null, the level stays null and the search
  // begins at the top of the tree.
  for (CRV_RVTLCViewItem* node = start; node; node = GetParentItem(node)) {
    const char* rest = RestBelow(node, path);
    if (!rest) continue;
    if (IsLastComponent(rest)) return FindOrCreate(path, node, select) != nullptr;
    level = node;
    break;
  }
  return AddBelowLevel(path, select, level);
}

// Goes down every child that holds the path and adds the last component there. The result tells
// whether a child of this level held the path.
bool CDesktopTreeListBox::AddBelowLevel(const char* path, bool select, CRV_RVTLCViewItem* level) {
  bool any = false;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(level); child; child = GetNextSiblingItem(child)) {
    const char* rest = RestBelow(child, path);
    if (!rest) continue;
    any = true;
    // Branches are opened only on the way to a node that is to be selected; a plain add leaves
    // them as the user had them.
    if (select && GetView()) GetView()->ExpandItem(child, true, false);
    if (!IsLastComponent(rest))
      AddBelowLevel(path, select, child);
    else
      FindOrCreate(path, child, select);
  }
  // Missing levels are made only for a selection. Without one, a path below a folder that was not
  // opened yet gets no node.
  if (any || !select || !level) return any;
  // The nodes between the level and the path are made one by one.
  const char* rest = RestBelow(level, path);
  // With the level "C:\Photos" and the path "C:\Photos\2020\May" the rest is "2020\May", so
  // "C:\Photos\2020" is made first. The search then starts again from that node, where "May" is
  // the last component and gets its own.
  const char* slash = rest ? std::strchr(rest, '\\') : nullptr;
  if (!slash) return false;
  std::string next = Trimmed(RecordOf(level)->GetPath()) + "\\" + std::string(rest, slash);
  CRV_RVTLCViewItem* made = AddFolderRecord(next.c_str(), level);
  if (!made) return false;
  // The level is expanded after its new child is in, so there is something to show.
  if (GetView()) GetView()->ExpandItem(level, true, false);
  return AddFolderNode(path, select, made);
}

int CDesktopTreeListBox::SelectPath(const char* oldPath, const char* newPath, int flags) {
  // With this bit set the explorer list does all the work and no node is touched here.
  if (flags & 1) return CExplorerListBox::SelectPath(oldPath, newPath, flags);
  const bool hasOld = oldPath && *oldPath, hasNew = newPath && *newPath;
  bool kick = false;
  if (!hasNew && IsFolderPath(oldPath)) {
    RemoveFolderNodes(oldPath, nullptr);
  } else if (hasNew && IsFolderPath(newPath)) {
    const bool same = hasOld && utf8::CompareNoCase(Trimmed(oldPath).c_str(), Trimmed(newPath).c_str()) == 0;
    // Without an old path, or when the old folder stays, the new folder is only added and nothing
    // is removed.
    if (!hasOld || (flags & kPathKept)) {
      AddFolderNode(newPath, false, nullptr);
      kick = true;
    } else if (!same) {
      RenameFolderNodes(newPath, oldPath, nullptr);
      kick = true;
    } else if (CRV_RVTLCViewItem* node = FindItemByPath(newPath, nullptr)) {
      // Old and new path are the same folder, so the node stays and only its record is marked
      // stale and the row redrawn.
      if (CYVTessoItem* row = AsTessoRow(node)) row->InvalidateFileInfo(1);
      RedrawItem(node);
      kick = true;
    }
  }
  // Adding or deleting nodes may have moved the selected one out of sight.
  if (CRV_RVTLCViewItem* selected = GetFirstSelectedItem()) EnsureItemVisible(selected);
  // Called on the base list directly, past the explorer list's own version. Background work is
  // kicked only after an add, a rename or a refresh; a removal returns the base list's result.
  const int result = CTessoBaseListbox::SelectPath(oldPath, newPath, flags);
  return kick ? KickAsyncWork() : result;
}

// ---------------------------------------------------------------- menus

void CDesktopTreeListBox::BuildContextMenu(CRV_Menu* menu, void*, int, int, int) {
  IFilesListServices* services = GetFilesListServices();
  if (!menu || !services) return;
  CRV_RVTLCViewItem* node = GetFirstSelectedItem();
  if (dynamic_cast<CYVHiddenFilesFolder*>(node)) {
    services->LoadMenu(*menu, kHiddenFilesMenuId);
    menu->CheckMenuItem(kShowHiddenCommand, MF_BYCOMMAND | (AreHiddenFilesShown() ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  services->LoadMenu(*menu, kNodeMenuId);
  AppendShortcutsToMenu(menu);
  CFileInfo* record = RecordOf(node);
  // "C:\" has three characters and gets both commands grayed; "C:\A" has four and keeps them.
  if (record && std::strlen(record->GetPath()) < 4) {
    menu->EnableMenuItem(kDeleteCommand, MF_BYCOMMAND | MF_GRAYED);
    menu->EnableMenuItem(kRenameCommand, MF_BYCOMMAND | MF_GRAYED);
  }
}

void CDesktopTreeListBox::ShowContextMenu(int x, int y, CWnd* owner, int flags) {
  CRV_Menu menu;
  BuildContextMenu(&menu, nullptr, x, y, flags);
  if (!menu.GetSafeHmenu() || static_cast<int>(menu.GetMenuItemCount()) <= 0) return;
  const bool hidden = dynamic_cast<CYVHiddenFilesFolder*>(GetFirstSelectedItem()) != nullptr;
  // TPM_RETURNCMD makes the menu return the chosen id instead of sending it, so ExecuteMenuCommand
  // can pick the receiver; 0 means nothing was chosen.
  const UINT track = TPM_RETURNCMD | (hidden ? TPM_NONOTIFY : 0);
  const int chosen = menu.TrackPopupMenu(track, x, y, owner ? owner : GetParent());
  if (chosen > 0) ExecuteMenuCommand(static_cast<UINT>(chosen));
}

void CDesktopTreeListBox::ExecuteMenuCommand(UINT commandId) {
  CWnd* main = AfxGetMainWnd();
  if (commandId == kSelectAllCommand) {
    SelectAll(true);
  } else if (commandId == kShowHiddenCommand) {
    // Posted, so this call returns before the main window acts; the commands below are sent and
    // finish first.
    if (main) main->PostMessage(WM_COMMAND, commandId, 0);
  } else if (CWnd* target = GetNotifyWnd() ? GetNotifyWnd() : main) {
    target->SendMessage(WM_COMMAND, commandId, 0);
  }
}
