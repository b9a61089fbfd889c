// Check marks that propagate through the tree, sorting by a column, and the
// header menu that shows or hides optional columns.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/FoldCase.h"
#include "platform/mfc/CHeaderCtrl.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

// Width of a column added from the header menu.
constexpr int kAddedColumnWidth = 100;
// Longest title, in bytes, given to such a column.
constexpr size_t kTitleLimit = 255;

// The data value of the header column at `index`, -1 without one.
int ColumnData(CRV_RVTLCView* view, int index) {
  HDITEM item{};
  item.mask = HDI_LPARAM;
  return view && view->GetColumn(index, &item) ? static_cast<int>(item.lParam) : -1;
}

int ColumnCount(CRV_RVTLCView* view) { return view ? view->GetColumnCount() : 0; }

}  // namespace

// ---------------------------------------------------------------- check marks

bool CRV_RVTLCBaseListbox::CanCheckItem(CRV_RVTLCViewItem* item) { return item != nullptr; }

// Hook for a real change of the check or grey state; does nothing here.
void CRV_RVTLCBaseListbox::OnItemCheckChanged(CRV_RVTLCViewItem*) {}

// Without propagation only this item changes and withChildren is ignored. With it, checking one
// row of a selection gives the other selected rows the same state.
void CRV_RVTLCBaseListbox::SetItemCheck(CRV_RVTLCViewItem* item, bool checked, bool withChildren) {
  if (!m_view || !item) return;
  if (!m_propagateChecks) {
    OnItemCheck(item, checked, true);
    return;
  }
  PropagateCheck(item, checked, withChildren);
  if (!m_view->IsItemSelected(item)) return;
  // The selection is gathered first because propagation notifies listeners, which could change it
  // during the walk.
  std::vector<CRV_RVTLCViewItem*> others;
  for (CRV_RVTLCViewItem* i = GetFirstSelectedItem(); i; i = GetNextSelectedItem(i))
    if (i != item) others.push_back(i);
  for (CRV_RVTLCViewItem* other : others) PropagateCheck(other, checked, withChildren);
}

// Works from the bottom up, deeper levels before each child. Passing notify as false skips the
// grey computation, but listeners still hear of every child.
void CRV_RVTLCBaseListbox::SetChildrenCheck(CRV_RVTLCViewItem* item, bool checked) {
  if (!m_view || !item) return;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(item); child; child = GetNextSiblingItem(child)) {
    SetChildrenCheck(child, checked);
    OnItemCheck(child, checked, false);
  }
}

// Sets the item, then climbs to the root and settles each ancestor from its children. Example: a
// parent has A and B checked and A is unchecked. One checked child is left, so checked turns true
// again for the parent, which stays checked and becomes grey as 1 of 2.
void CRV_RVTLCBaseListbox::PropagateCheck(CRV_RVTLCViewItem* item, bool checked, bool withChildren) {
  while (item && m_view) {
    if (withChildren) SetChildrenCheck(item, checked);
    OnItemCheck(item, checked, true);
    CRV_RVTLCViewItem* parent = GetParentItem(item);
    if (checked) {
      int total = 0;
      // Reached when an item has children but none is checked, as when withChildren is false. The
      // new walk starts with checked false, so it does not return to this branch for the same
      // item.
      if (m_view->CountCheckedChildren(item, true, &total) == 0 && total > 0) {
        // A parent is checked only through a checked child; the unchecking
        // walk then settles the ancestors.
        PropagateCheck(item, false, false);
        return;
      }
    } else if (parent) {
      int total = 0;
      checked = m_view->CountCheckedChildren(parent, true, &total) > 0;
    }
    item = parent;
    // Only the starting item passes its state down; otherwise checking one child would check its
    // siblings through the parent.
    withChildren = false;
  }
}

// Sets one item without touching its relatives. CanCheckItem can refuse the change, but the
// listeners' event below is raised even then.
void CRV_RVTLCBaseListbox::OnItemCheck(CRV_RVTLCViewItem* item, bool checked, bool notify) {
  if (m_view && CanCheckItem(item)) {
    bool greyChanged = false;
    if (m_propagateChecks && notify) {
      int total = 0;
      const int count = m_view->CountCheckedChildren(item, true, &total);
      // Grey means partly checked: 1 of 3 children gives grey, 0 of 3 or 3 of 3 does not.
      const bool greyed = checked && count > 0 && count < total;
      greyChanged = greyed != m_view->IsItemGreyed(item);
      if (greyChanged) m_view->SetItemGreyed(item, greyed);
    }
    // The state is read before and after the call, so the hook runs only when the check really
    // changed or the grey did.
    const UINT before = m_view->GetItemState(item) & (TLCIS_CHECKED | TLCIS_UNCHECKED);
    m_view->SetItemChecked(item, checked);
    const UINT after = m_view->GetItemState(item) & (TLCIS_CHECKED | TLCIS_UNCHECKED);
    if (before != after || greyChanged) OnItemCheckChanged(item);
  }
  FireListItemChecked(Sender(), item, checked, m_propagateChecks);
}

// ---------------------------------------------------------------- sorting

int CRV_RVTLCBaseListbox::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int, bool) {
  // A null item sorts before a real one, and two nulls are equal. The column and direction are
  // ignored here; callers apply the direction to the result.
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  // ASCII plus the simple Unicode pairs, so that accented names sort
  // together with their capitals.
  const int order = platform::FoldCase(a->GetText().GetString()).compare(platform::FoldCase(b->GetText().GetString()));
  // Reduced to exactly -1, 0 or 1 because the sorting code tests for equality with 1 or -1. An
  // override has to keep to these values.
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Turns the header position into the column's data value, which is what m_sortColumn holds. A new
// column starts ascending; clicking the current one switches between ascending and descending.
void CRV_RVTLCBaseListbox::OnHeaderClick(int column) {
  const int data = ColumnData(m_view, column);
  if (data < 0) return;
  SetSortColumn(data, data == m_sortColumn && !m_sortDescending);
}

void CRV_RVTLCBaseListbox::SetSortColumn(int column, bool descending) { SetSortColumnEx(column, descending, false); }

// With force the order applies once. Example: stored is column 2 ascending and 5 descending is
// forced. The rows are sorted by 5, then the members go back to 2 with m_sortPending set, and the
// next SortItems returns the rows to column 2.
void CRV_RVTLCBaseListbox::SetSortColumnEx(int column, bool descending, bool force) {
  if (column == m_sortColumn && descending == m_sortDescending && !m_sortPending) return;
  // Must be cleared before SortItems runs, which would otherwise call back into this method
  // without end.
  m_sortPending = false;
  const int storedColumn = m_sortColumn;
  const bool storedDescending = m_sortDescending;
  m_sortColumn = column;
  m_sortDescending = descending;
  {
    CWaitCursor wait;
    SortItems(nullptr);
  }
  SetSortArrowForColumn(column, descending ? 1 : 2);
  EnsureItemVisible(GetFirstSelectedItem());
  if (force) {
    m_sortColumn = storedColumn;
    m_sortDescending = storedDescending;
    m_sortPending = true;
  }
}

// Sorts the children of one parent, or the top level for null, and goes down into expanded
// children only. Collapsed branches are sorted by OnItemExpanded when they open.
void CRV_RVTLCBaseListbox::SortItems(CRV_RVTLCViewItem* parent) {
  BeginSortHook();
  if (m_sortPending) {
    // The one-time order gives way to the stored one; the hooks stay paired.
    SetSortColumn(m_sortColumn, m_sortDescending);
    EndSortHook();
    return;
  }
  if (m_view && GetItemCount() > 1) {
    m_view->SetRedraw(false);
    // The children are copied first because the moves below change the sibling links this loop
    // follows.
    std::vector<CRV_RVTLCViewItem*> children;
    for (CRV_RVTLCViewItem* child = GetFirstChildItem(parent); child; child = GetNextSiblingItem(child))
      children.push_back(child);
    for (CRV_RVTLCViewItem* child : children)
      if (m_view->IsExpanded(child)) SortItems(child);
    const int column = m_sortColumn;
    const bool descending = m_sortDescending;
    // The comparison result that puts a first: 1 when descending, so the greater text leads. Equal
    // items give 0, so neither precedes and stable_sort keeps their order.
    const int before = descending ? 1 : -1;
    std::stable_sort(children.begin(), children.end(), [&](CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b) {
      return CompareItems(a, b, column, descending) == before;
    });
    if (!children.empty()) {
      CRV_RVTLCViewItem* caret = GetCaretItem();
      // Null as the last argument means the end. Moving each child there in sorted order turns c,
      // a, b into c, b, a, then c, a, b, then a, b, c.
      for (CRV_RVTLCViewItem* child : children) m_view->InsertItemBefore(child, parent, nullptr);
      if (caret) SelectItem(caret, true, true);
    }
    m_view->SetRedraw(true);
  }
  EndSortHook();
}

// Merges new top-level rows into a list already in the current order, moving only the new ones. A
// pending one-time order needs the full sort instead.
void CRV_RVTLCBaseListbox::SortInRows(const std::vector<CRV_RVTLCViewItem*>& added) {
  if (!m_view || added.empty()) return;
  if (m_sortPending) {
    SortItems(nullptr);
    return;
  }
  BeginSortHook();
  m_view->SetRedraw(false);
  std::vector<CRV_RVTLCViewItem*> fresh = added;
  // Ordered by pointer just for the binary search below.
  std::sort(fresh.begin(), fresh.end());
  std::vector<CRV_RVTLCViewItem*> kept;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(nullptr); child; child = GetNextSiblingItem(child))
    if (!std::binary_search(fresh.begin(), fresh.end(), child)) kept.push_back(child);
  // Back to the order of arrival, so that equal new rows keep it through the stable sort.
  fresh = added;
  for (CRV_RVTLCViewItem* child : fresh)
    if (m_view->IsExpanded(child)) SortItems(child);
  const int column = m_sortColumn;
  const bool descending = m_sortDescending;
  const int before = descending ? 1 : -1;
  const auto precedes = [&](CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b) {
    return CompareItems(a, b, column, descending) == before;
  };
  std::stable_sort(fresh.begin(), fresh.end(), precedes);
  CRV_RVTLCViewItem* caret = GetCaretItem();
  // A row already shown stays before an added one it equals, as in a
  // stable sort of the whole list.
  size_t next = 0;
  // Both lists are sorted, so next only moves forward. With a, c, e kept and b, c new, b goes
  // before c and the new c before e, giving a, b, c, c, e.
  for (CRV_RVTLCViewItem* item : fresh) {
    while (next < kept.size() && !precedes(item, kept[next])) ++next;
    m_view->InsertItemBefore(item, nullptr, next < kept.size() ? kept[next] : nullptr);
  }
  if (caret) SelectItem(caret, true, true);
  m_view->SetRedraw(true);
  EndSortHook();
}

// Answers 1 without sorting while ExpandAll holds the flag, otherwise 0.
int CRV_RVTLCBaseListbox::OnItemExpanded(CRV_RVTLCViewItem* item) {
  if (m_suppressSortOnExpand) return 1;
  if (!m_view) return 0;
  CWaitCursor wait;
  // The notifications are detached while rows move, so the sort does not call back into the box;
  // they have to be attached again before returning.
  m_view->SetNotifyTarget(0, nullptr);
  SortItems(item);
  m_view->SetNotifyTarget(static_cast<int>(kNotifyMessage), this);
  return 0;
}

void CRV_RVTLCBaseListbox::ExpandAll(bool expand, CRV_RVTLCViewItem* parent) {
  if (!m_view) return;
  // The flag replaces one sort per opened item with a single sort at the end. The expansion covers
  // the whole view; parent only limits the sort.
  m_suppressSortOnExpand = true;
  m_view->ExpandAll(expand);
  m_suppressSortOnExpand = false;
  CWaitCursor wait;
  SortItems(parent);
}

CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::FindSortedInsertPosition(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent) {
  return FindSortedInsertPosition(item, parent, m_sortColumn);
}

// Finds the child to insert before; null means the end, as InsertItemBefore takes it. In a sorted
// list an equal item goes after its equals: c into a, c, e yields e.
CRV_RVTLCViewItem* CRV_RVTLCBaseListbox::FindSortedInsertPosition(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent,
                                                                  int column) {
  if (!m_view || !item) return nullptr;
  std::vector<CRV_RVTLCViewItem*> children;
  for (CRV_RVTLCViewItem* child = GetFirstChildItem(parent); child; child = GetNextSiblingItem(child))
    children.push_back(child);
  const int wanted = m_sortDescending ? 1 : -1;
  auto belongsBefore = [&](CRV_RVTLCViewItem* child) {
    return CompareItems(item, child, column, m_sortDescending) == wanted;
  };
  // Halving narrows the start in a sorted list; the scan makes the answer
  // the first child the item belongs before either way.
  auto start = std::partition_point(children.begin(), children.end(),
                                    [&](CRV_RVTLCViewItem* child) { return !belongsBefore(child); });
  if (start != children.begin()) --start;
  for (auto it = start; it != children.end(); ++it)
    if (belongsBefore(*it)) return *it;
  return nullptr;
}

// ---------------------------------------------------------------- header

void CRV_RVTLCBaseListbox::SetSortArrowForColumn(int column, int direction) {
  const int count = ColumnCount(m_view);
  for (int i = 0; i < count; ++i) {
    if (ColumnData(m_view, i) == column) {
      // The arrow takes a header position, not the data value that was searched for.
      m_view->SetSortArrow(i, direction, 0);
      return;
    }
  }
  // The sorted column is not shown, so position 0 gets direction 0 instead of the 1 or 2 used for
  // descending and ascending.
  if (m_view) m_view->SetSortArrow(0, 0, 0);
}

// ShowHeaderMenu deletes what this returns on its next call, so an override has to hand over a new
// heap object each time.
CRV_Menu* CRV_RVTLCBaseListbox::GetHeaderMenu() { return nullptr; }

void CRV_RVTLCBaseListbox::ShowHeaderMenu(POINT screen) {
  // The menu outlives its display because OnHeaderMenuCommand reads the title from it; it is
  // replaced only here.
  delete m_headerMenu;
  m_headerMenu = nullptr;
  m_menuColumnIds.clear();
  CHeaderCtrl* header = m_view && m_view->GetControl() ? m_view->GetControl()->GetHeader() : nullptr;
  m_menuPoint = screen;
  if (header) header->ScreenToClient(&m_menuPoint);
  m_headerMenu = GetHeaderMenu();
  if (!m_headerMenu) return;
  // Limited to the reserved command range, so that no rewritten ID falls outside it.
  const int positions = std::min(static_cast<int>(m_headerMenu->GetMenuItemCount()),
                                 static_cast<int>(kLastMenuCommand - kFirstMenuCommand + 1));
  for (int pos = 0; pos < positions; ++pos) {
    // The menu arrives with column data values as IDs. They are saved by position before being
    // replaced: an item at position 2 with ID 7 stores 7 and gets kFirstMenuCommand + 2.
    m_menuColumnIds.push_back(static_cast<int>(m_headerMenu->GetMenuItemID(pos)));
    // Only the identifier changes: type, text and data stay the item's.
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID;
    info.wID = kFirstMenuCommand + static_cast<UINT>(pos);
    m_headerMenu->SetMenuItemInfo(static_cast<UINT>(pos), &info, TRUE);
  }
  const int columns = ColumnCount(m_view);
  // Starts at 2 because the first two columns cannot be switched; each further column that is
  // shown gets its item ticked.
  for (int index = 2; index < columns; ++index) {
    const int data = ColumnData(m_view, index);
    for (size_t pos = 0; pos < m_menuColumnIds.size(); ++pos)
      if (m_menuColumnIds[pos] == data) m_headerMenu->CheckMenuItem(static_cast<UINT>(pos), MF_BYPOSITION | MF_CHECKED);
  }
  m_headerMenu->TrackPopupMenu(TPM_LEFTBUTTON, screen.x, screen.y, this);
}

// Toggles a column: the command gives the position, the position the saved data value, and a
// column with that value is deleted if shown or added if not.
void CRV_RVTLCBaseListbox::OnHeaderMenuCommand(UINT commandId) {
  // Also keeps the unsigned subtraction below from wrapping round.
  if (commandId < kFirstMenuCommand) return;
  const size_t pos = commandId - kFirstMenuCommand;
  if (pos >= m_menuColumnIds.size() || !m_view) return;
  const int value = m_menuColumnIds[pos];
  const int columns = ColumnCount(m_view);
  // The tree and label columns stay. The tree column's value is no column
  // kind (it is 0, the artist's), so only the label column stands for one.
  if (columns > 1 && ColumnData(m_view, 1) == value) return;
  for (int index = 2; index < columns; ++index) {
    if (ColumnData(m_view, index) != value) continue;
    m_view->DeleteColumn(index);
    return;
  }
  if (!m_headerMenu) return;
  CString title;
  // Looked up by command because ShowHeaderMenu rewrote the IDs.
  m_headerMenu->GetMenuString(commandId, title, MF_BYCOMMAND);
  std::string text(title.GetString());
  if (text.empty()) return;
  if (text.size() > kTitleLimit) text.resize(kTitleLimit);
  HDITEM column{};
  column.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM | HDI_FORMAT;
  column.fmt = HDF_LEFT | HDF_STRING;
  column.cxy = kAddedColumnWidth;
  // Points into the local string, which has to live until InsertColumn returns.
  column.pszText = text.data();
  // The data value lets sorting, ticking and later removal find the column wherever it stands.
  column.lParam = value;
  // The count as index puts the column after the last one.
  m_view->InsertColumn(columns, &column);
}
