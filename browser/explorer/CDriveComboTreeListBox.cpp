/*
 * Cuts a filled folder tree down to one chain and fits its window to the rows that remain.
 * PrunePath needs the tree filled as far as the path's node, and FitHeight belongs after it
 * because it counts the rows still visible. Hovering moves the selection and a click is reported
 * to the notify window.
 */
#include "browser/explorer/CDriveComboTreeListBox.h"

#include <cstring>
#include <string>

#include "browser/explorer/CYVMyComputerItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

bool EndsTheChain(CRV_RVTLCViewItem* item) {
  CYVTessoItem* row = AsTessoRow(item);
  return !row || row->IsDriveFolder() || row->IsSpecialPath() || row->IsDetachedEntry();
}

}  // namespace

CDriveComboTreeListBox::CDriveComboTreeListBox() {
  SetTreeMode(TRUE);
  SetSortChildrenOnEvent(FALSE);
  CRV_RVTLCBaseListbox::SetSortColumnEx(kSortPath, false, false);
}

CDriveComboTreeListBox::~CDriveComboTreeListBox() = default;

void CDriveComboTreeListBox::PrunePath(const char* path) {
  // "C:\Photos\" is looked up as "C:\Photos", while "C:\" stops at three characters and keeps its
  // backslash. The second lookup serves nodes stored with a trailing one.
  std::string wanted = path ? path : "";
  while (wanted.size() > 3 && wanted.back() == '\\') wanted.pop_back();
  CRV_RVTLCViewItem* node = FindItemByPath(wanted.c_str(), nullptr);
  if (!node) node = FindItemByPath((wanted + "\\").c_str(), nullptr);
  // Climbs one parent at a time, clearing the siblings at each step, until a drive, a special
  // folder or the top is reached.
  while (node && !EndsTheChain(node)) {
    CRV_RVTLCViewItem* parent = GetParentItem(node);
    if (!parent) break;
    // My Computer keeps all its drives; a special folder all it holds.
    CYVTessoItem* row = AsTessoRow(parent);
    CFileInfo* record = row ? row->GetFileInfo(TRUE) : nullptr;
    const bool keepAll = !record || row->IsSpecialPath() || dynamic_cast<CYVMyComputerItem*>(parent) ||
                         std::strcmp(record->GetPath(), "DRIVELIST\\") == 0;
    if (!keepAll) {
      for (CRV_RVTLCViewItem* c = GetFirstChildItem(parent); c;) {
        // The sibling is read before the delete, which would break the walk.
        CRV_RVTLCViewItem* next = GetNextSiblingItem(c);
        if (c != node) DeleteItem(c);
        c = next;
      }
    }
    node = parent;
  }
}

int CDriveComboTreeListBox::FitHeight(int height, BOOL redraw) {
  CRV_RVTLCViewItem* first = GetFirstChildItem(nullptr);
  RECT rect{};
  if (!first || !GetView() || !GetView()->GetItemRect(first, &rect)) return 0;
  // All rows are taken to be as high as the first. A rectangle from 0 to 17 gives 18, so five rows
  // allow 90: a request for 300 becomes 90, one for 60 stays.
  const int row = rect.bottom - rect.top + 1;
  int rows = 0;
  for (CRV_RVTLCViewItem* i = GetFirstVisibleItem(); i; i = GetNextVisibleItem(i)) ++rows;
  if (height <= 0 || height > rows * row) height = rows * row;
  CWnd* window = GetControlWindow();
  if (!window) return height;
  RECT now{};
  window->GetWindowRect(&now);
  if (CWnd* parent = window->GetParent()) parent->ScreenToClient(&now);
  if (now.bottom - now.top == height) return height;
  window->MoveWindow(now.left, now.top, now.right - now.left, height, redraw);
  // Measured again, so the caller learns the height the window really got.
  window->GetWindowRect(&now);
  return now.bottom - now.top;
}

void CDriveComboTreeListBox::OnClickTimer(CRV_RVTLCViewItem* item, POINT clickPoint) {
  CExplorerListBox::OnClickTimer(item, clickPoint);
  if (CWnd* notify = GetNotifyWnd()) notify->SendMessage(kNodeChosenMessage, 0, 0);
}

void CDriveComboTreeListBox::OnHoverItem(CRV_RVTLCViewItem* item) {
  // The plain list's hover: no rating pop-up, no tool cursor.
  CTessoBaseListbox::OnHoverItem(item);
  if (item) SelectItem(item, true, false);
}
