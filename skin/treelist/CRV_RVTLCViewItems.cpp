// Item operations of the tree-list view: every item maps to one control
// element through the item's element field and the view's table.

#include <cstring>
#include <unordered_set>
#include <vector>

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CHeaderCtrl.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

// State bits of a control element. Checked and unchecked are separate bits, so an element may
// carry neither; code that asks for "unchecked" has to test 0x40 and not the absence of 0x20.
constexpr UINT kSelected = 0x2, kChecked = 0x20, kUnchecked = 0x40, kGreyed = 0x80, kMarked = 0x100;

}  // namespace

// An item lives on without an element after it was removed or before it was inserted. Once this
// returns true, both m_control and item->element may be passed on without another null test.
bool CRV_RVTLCView::Usable(const CRV_RVTLCViewItem* item) const { return m_control && item && item->element; }

// Reverse of the item's element field. InsertElementFor stores no null key, so a null element
// simply isn't found; the navigation methods rely on that and hand the control's end-of-list null
// straight in.
CRV_RVTLCViewItem* CRV_RVTLCView::ItemOf(TreeElement* element) const {
  const auto found = m_items.find(element);
  return found == m_items.end() ? nullptr : found->second;
}

// Cuts the links between the given elements, their whole sub-trees and their items, but deletes
// neither. It reads child links from the control, so it has to run while the elements are still in
// the tree. A null array is ignored and a negative count works as zero.
void CRV_RVTLCView::ReleaseElements(TreeElement* const* elements, int count) {
  if (!m_control || !elements) return;
  std::vector<TreeElement*> doomed(elements, elements + std::max(count, 0));
  std::unordered_set<TreeElement*> seen;
  // doomed grows while it is walked: each element appends its children, so the sub-trees are
  // reached level by level. The loop uses an index because push_back may reallocate the vector and
  // would invalidate iterators.
  for (size_t i = 0; i < doomed.size(); ++i) {
    TreeElement* element = doomed[i];
    // A selected element below another selected one comes twice.
    if (!seen.insert(element).second) continue;
    for (TreeElement* c = m_control->GetChild(element); c; c = m_control->GetNextSibling(c)) doomed.push_back(c);
    if (CRV_RVTLCViewItem* item = ItemOf(element)) item->element = nullptr;
    m_items.erase(element);
    if (m_caret == element) m_caret = nullptr;
    if (m_markAbove == element) m_markAbove = nullptr;
    if (m_markBelow == element) m_markBelow = nullptr;
  }
}

// Pre-order successor, whether or not branches are expanded. With roots A and D and A's children B
// and C, the order is A, B, C, D: C has no child and no sibling, so the climb reaches A and
// returns its sibling D. The caller must have checked m_control.
TreeElement* CRV_RVTLCView::NextInTree(TreeElement* element) {
  if (TreeElement* child = m_control->GetChild(element)) return child;
  for (TreeElement* e = element; e; e = m_control->GetParent(e))
    if (TreeElement* next = m_control->GetNextSibling(e)) return next;
  return nullptr;
}

// ---------------------------------------------------------------- insertion

TreeElement* CRV_RVTLCView::InsertElementFor(const char* text, CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent,
                                             TreeElement* after) {
  // Creates the control element and links it with the item. A null text becomes an empty label,
  // and a parent that has no element itself makes the new element a root.
  if (!m_control || !item) return nullptr;
  TreeElement* owner = parent && parent->element ? parent->element : TLC_ROOT;
  TreeElement* element = m_control->InsertText(text ? text : "", 0, owner, after);
  if (!element) return nullptr;
  // Both directions of the link are set together: Usable looks at the field and ItemOf at the
  // table. If one were missing, the item could be drawn but not found, or the reverse.
  item->element = element;
  m_items[element] = item;
  UpdateTileSizeFor(item);
  return element;
}

// Space one icon row needs; a null item gives the row without text. With a 16 pixel icon, a gap of
// 4 and text 50 wide, the width is 16 + 4 + 50 + 4 = 74. The caller must have checked m_control.
SIZE CRV_RVTLCView::IconRowSize(CRV_RVTLCViewItem* item) {
  SIZE icon{16, 16};
  m_control->GetIconSize(&icon, 0);
  // Picture, gap, one line of text and the band's 2 pixels on each side.
  const SIZE text = item ? ItemTextExtent(item) : SIZE{0, 0};
  return SIZE{icon.cx + m_textGap + text.cx + 4, std::max(static_cast<int>(icon.cy), m_rowHeight)};
}

// Grows the shared tile so that one more item fits, without measuring the others again. It does
// not shrink the tile; UpdateTileSizes does that.
void CRV_RVTLCView::UpdateTileSizeFor(CRV_RVTLCViewItem* item) {
  if (!m_control || !item || m_viewStyle != 5) return;
  const SIZE row = IconRowSize(item);
  SIZE tile{0, 0};
  m_control->GetTileSize(&tile);
  // Each direction is kept at its larger value. A row of 74 x 18 against a tile of 60 x 20 sets 74
  // x 20, while a row that fits both ways leaves the control alone.
  if (row.cx <= tile.cx && row.cy <= tile.cy) return;
  SIZE old{};
  m_control->SetTileSize(&old, std::max(row.cx, tile.cx), std::max(row.cy, tile.cy));
}

// Measures every item in the table and sets the tile to the largest width and height found, so the
// tile can also become smaller.
void CRV_RVTLCView::UpdateTileSizes() {
  if (!m_control || m_viewStyle != 5) return;
  // Starting from the row without text keeps the tile usable when the table is empty, as it is
  // after DeleteAllItems.
  SIZE tile = IconRowSize(nullptr);
  for (const auto& entry : m_items) {
    const SIZE row = IconRowSize(entry.second);
    tile = SIZE{std::max(tile.cx, row.cx), std::max(tile.cy, row.cy)};
  }
  SIZE old{};
  m_control->SetTileSize(&old, tile.cx, tile.cy);
}

// Appends the item as the last root. The view is redrawn even if the insertion fails; the return
// value tells whether an element was made.
bool CRV_RVTLCView::AddItem(CRV_RVTLCViewItem* item) {
  if (!m_control || !item) return false;
  const bool made = InsertElementFor(item->text.c_str(), item, nullptr, TLC_LAST) != nullptr;
  RedrawItem(nullptr);
  return made;
}

// Puts the item in front of another one, or at the end of the parent's children when before is
// null. It serves new items as well as items that already own an element.
bool CRV_RVTLCView::InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, CRV_RVTLCViewItem* before) {
  if (!m_control || !item) return false;
  TreeElement* owner = parent && parent->element ? parent->element : TLC_ROOT;
  TreeElement* after = TLC_LAST;
  if (before) {
    // The control inserts after an element, so "before X" is turned into "after X's previous
    // sibling". If there is none, because X is the first child or has no element, the item goes
    // first.
    TreeElement* previous = before->element ? m_control->GetPrevSibling(before->element) : nullptr;
    after = previous ? previous : TLC_FIRST;
  }
  // An item that has an element is moved, not created again. The element pointer stays the same,
  // so the entry in m_items remains valid and needs no update.
  if (item->element) {
    m_control->DetachElementQuiet(item->element);
    m_control->InsertElement(item->element, owner, after);
  } else {
    InsertElementFor(item->text.c_str(), item, parent, after);
  }
  RedrawItem(nullptr);
  return item->element != nullptr;
}

bool CRV_RVTLCView::InsertItemAt(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int position) {
  // The position counts elements in tree order over the whole control, not among the parent's
  // children. Zero or less means first.
  if (!m_control || !item) return false;
  TreeElement* after = TLC_FIRST;
  if (position > 0) {
    // Position 1 means after the first root, and each further position moves one element on:
    // position 3 takes two steps and inserts after the third element. An empty tree or a position
    // past the end falls back to TLC_LAST.
    after = m_control->GetFirstRoot();
    for (int step = 1; step < position && after; ++step) after = NextInTree(after);
    if (!after) after = TLC_LAST;
  }
  // The control appends an element whose position lies under another parent.
  const bool made = InsertElementFor(item->text.c_str(), item, parent, after) != nullptr;
  RedrawItem(item);
  return made;
}

// ---------------------------------------------------------------- removal

void CRV_RVTLCView::RemoveItem(CRV_RVTLCViewItem* item, bool detach, bool quiet) {
  // Takes an item out of the control without deleting the item object, which stays with the
  // caller. With detach, the element and its table entry survive, so InsertItemBefore can put the
  // item back; otherwise the element is destroyed. With quiet, the redraw is left out.
  if (!Usable(item)) return;
  if (m_caret == item->element) m_caret = nullptr;
  if (detach) {
    if (quiet) {
      m_control->DetachElementQuiet(item->element);
    } else {
      m_control->DetachElement(item->element);
    }
  } else {
    // The element's sub-tree goes with it; its items stay, without element.
    std::vector<TreeElement*> gone{item->element};
    // The sub-tree is collected before DeleteElement, because the child links can't be read once
    // the elements are gone.
    for (size_t i = 0; i < gone.size(); ++i)
      for (TreeElement* c = m_control->GetChild(gone[i]); c; c = m_control->GetNextSibling(c)) gone.push_back(c);
    m_control->DeleteElement(item->element);
    // The elements no longer exist here. Their pointers serve just as table keys and for
    // comparison and must not be handed to the control.
    for (TreeElement* e : gone) {
      if (CRV_RVTLCViewItem* owned = ItemOf(e)) owned->element = nullptr;
      m_items.erase(e);
      if (m_caret == e) m_caret = nullptr;
    }
  }
  if (!quiet) RedrawItem(nullptr);
}

// Deletes the sub-tree below an item, elements and item objects alike. It works together with
// DeleteItem, which calls it for each child, so the recursion goes as deep as the tree.
void CRV_RVTLCView::DeleteChildren(CRV_RVTLCViewItem* item) {
  if (!Usable(item)) return;
  bool any = false;
  // The first child is fetched anew in each pass because the previous one has just been deleted;
  // keeping a sibling pointer across the deletion would not work.
  while (TreeElement* child = m_control->GetChild(item->element)) {
    CRV_RVTLCViewItem* childItem = ItemOf(child);
    // An element without an item has no object to delete, so it is taken out of the control
    // directly. Such elements alone don't cause the redraw at the end.
    if (!childItem) {
      m_items.erase(child);
      m_control->DeleteElement(child);
      continue;
    }
    DeleteItem(childItem);
    any = true;
  }
  if (any) RedrawControl();
}

// Deletes the children, the element and the item object itself, so the caller's pointer is dead
// afterwards. The item must have been created with new.
void CRV_RVTLCView::DeleteItem(CRV_RVTLCViewItem* item) {
  if (!Usable(item)) return;
  // The children go first, while this element can still be asked for them. Otherwise the control
  // would drop their elements and their item objects would be left over.
  DeleteChildren(item);
  TreeElement* element = item->element;
  if (m_caret == element) m_caret = nullptr;
  m_items.erase(element);
  m_control->DeleteElement(element);
  item->element = nullptr;
  delete item;
  RedrawItem(nullptr);
}

void CRV_RVTLCView::DeleteAllItems() {
  if (!m_control) return;
  m_caret = nullptr;
  // The items are gathered before anything is deleted, because NextInTree needs an intact tree to
  // find its way.
  std::vector<CRV_RVTLCViewItem*> items;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = NextInTree(e))
    if (CRV_RVTLCViewItem* item = ItemOf(e)) items.push_back(item);
  // Table and element fields are cleared before the objects are deleted, so no table entry points
  // to a deleted item while the loop runs.
  m_items.clear();
  for (CRV_RVTLCViewItem* item : items) {
    item->element = nullptr;
    delete item;
  }
  m_control->DeleteAllElements();
  RedrawControl();
  // Runs last, when the table is empty, and so brings the tile back to the size of a row without
  // text.
  UpdateTileSizes();
}

// Empties the control but keeps the item objects, unlike DeleteAllItems. The caller has to hold
// its own pointers to them, since the table that listed them is cleared.
void CRV_RVTLCView::DetachAllItems() {
  if (!m_control) return;
  m_caret = nullptr;
  for (auto& entry : m_items) entry.second->element = nullptr;
  m_items.clear();
  m_control->DeleteAllElements();
  RedrawControl();
}

// ---------------------------------------------------------------- navigation

CRV_RVTLCViewItem* CRV_RVTLCView::GetFirstChildItem(CRV_RVTLCViewItem* item) {
  if (!m_control) return nullptr;
  // A null item stands for the invisible root, so its first child is the first root element. This
  // lets a caller walk the top level in the same way as any other level.
  if (!item) return ItemOf(m_control->GetFirstRoot());
  return item->element ? ItemOf(m_control->GetChild(item->element)) : nullptr;
}

// Null means that there is no further sibling, but also that the neighbouring element has no item
// in the table.
CRV_RVTLCViewItem* CRV_RVTLCView::GetNextSiblingItem(CRV_RVTLCViewItem* item) {
  return Usable(item) ? ItemOf(m_control->GetNextSibling(item->element)) : nullptr;
}

CRV_RVTLCViewItem* CRV_RVTLCView::GetPrevSiblingItem(CRV_RVTLCViewItem* item) {
  return Usable(item) ? ItemOf(m_control->GetPrevSibling(item->element)) : nullptr;
}

CRV_RVTLCViewItem* CRV_RVTLCView::GetParentItem(CRV_RVTLCViewItem* item) {
  return Usable(item) ? ItemOf(m_control->GetParent(item->element)) : nullptr;
}

CRV_RVTLCViewItem* CRV_RVTLCView::GetNextItem(CRV_RVTLCViewItem* item) {
  return Usable(item) ? ItemOf(NextInTree(item->element)) : nullptr;
}

// Zero-based position in tree order, collapsed branches included. Each call walks from the first
// root, so the cost grows with n. A negative n or one past the end gives null.
CRV_RVTLCViewItem* CRV_RVTLCView::GetItemAt(int n) {
  if (!m_control || n < 0) return nullptr;
  TreeElement* e = m_control->GetFirstRoot();
  for (int i = 0; i < n && e; ++i) e = NextInTree(e);
  return ItemOf(e);
}

// Counts elements in the same order as GetItemAt. The result 0 stands for the first row as well as
// for an item that has no element; GetTreeIndex returns -1 in the second case.
int CRV_RVTLCView::GetRowIndex(CRV_RVTLCViewItem* item) {
  if (!Usable(item)) return 0;
  int index = 0;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = NextInTree(e), ++index)
    if (e == item->element) return index;
  return 0;
}

// Searches the children of parent, or the roots if parent is null; the parent's own text is not
// compared. A parent without an element has nothing to search.
CRV_RVTLCViewItem* CRV_RVTLCView::FindItemByText(const char* text, CRV_RVTLCViewItem* parent, bool recursive) {
  if (!m_control || !text) return nullptr;
  TreeElement* first = parent ? (parent->element ? m_control->GetChild(parent->element) : nullptr)
                              : m_control->GetFirstRoot();
  for (TreeElement* e = first; e; e = m_control->GetNextSibling(e)) {
    CRV_RVTLCViewItem* item = ItemOf(e);
    if (item && item->text == text) return item;
    // A branch is searched completely before the next sibling is looked at, so a match deep below
    // the first sibling wins over a later sibling with the same text. An element without an item
    // is skipped together with its branch.
    if (recursive && item && m_control->GetChild(e))
      if (CRV_RVTLCViewItem* found = FindItemByText(text, item, true)) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- selection and state

int CRV_RVTLCView::SelectItem(TreeElement* element, bool select, bool extend) {
  // Changes the selection and the caret together. The selection grows only if extend is set and
  // the control's style has bit 0x1; otherwise the given element replaces the whole selection. The
  // result is 0 in every case.
  if (!m_control) return 0;
  // Clears the selected bit on the whole tree, collapsed branches included, and touches only
  // elements that have it. A null argument leaves nothing selected.
  auto exclusive = [this](TreeElement* only) {
    for (TreeElement* e = m_control->GetFirstRoot(); e; e = NextInTree(e))
      if (m_control->GetState(e) & kSelected) m_control->ModifyState(e, 0, kSelected);
    if (only) m_control->ModifyState(only, kSelected, 0);
  };
  // A null element clears the selection. With select, the caret still goes to the first root,
  // which is then the caret without being selected.
  if (!element) {
    TreeElement* first = m_control->GetFirstRoot();
    exclusive(first);
    if (first) m_control->ModifyState(first, 0, kSelected);
    m_caret = select ? first : nullptr;
    return 0;
  }
  if ((m_control->GetStyle() & 0x1) && extend) {
    m_control->ModifyState(element, select ? kSelected : 0, select ? 0 : kSelected);
  } else {
    // Unselecting without extend clears the other elements too: exclusive drops the whole
    // selection first, and then the element itself loses its bit.
    exclusive(element);
    if (!select) m_control->ModifyState(element, 0, kSelected);
  }
  // An unselected element should not stay the caret while others are selected, so the caret moves
  // to the first selected element, or to null if none is left.
  if (!(m_control->GetState(element) & kSelected) && m_caret == element) {
    m_caret = m_control->GetFirstSelected();
    return 0;
  }
  m_caret = element;
  return 0;
}

void CRV_RVTLCView::SelectAll(bool select) {
  if (!m_control) return;
  // Style bit 0x4 decides the reach: with it the walk covers the whole tree, without it only the
  // root elements change.
  const bool descend = (m_control->GetStyle() & 0x4) != 0;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = descend ? NextInTree(e) : m_control->GetNextSibling(e))
    m_control->ModifyState(e, select ? kSelected : 0, select ? 0 : kSelected);
  if (select) m_caret = m_control->GetFirstRoot();
}

// Not a pure getter: a caret that has lost its selected bit is replaced by the first selected
// element, and the new caret is stored.
CRV_RVTLCViewItem* CRV_RVTLCView::GetCaretItem() {
  if (!m_control) return nullptr;
  if (m_caret && !(m_control->GetState(m_caret) & kSelected)) m_caret = m_control->GetFirstSelected();
  return ItemOf(m_caret);
}

bool CRV_RVTLCView::IsItemSelected(CRV_RVTLCViewItem* item) {
  return Usable(item) && (m_control->GetState(item->element) & kSelected);
}

int CRV_RVTLCView::ExpandItem(CRV_RVTLCViewItem* item, bool expand, bool recursive) {
  if (!m_control) return 0;
  // The control takes 2 for expand and 1 for collapse. A null item means the whole tree, which is
  // accepted only together with recursive.
  const int code = expand ? 2 : 1;
  if (!item) return recursive ? m_control->ExpandEx(TLC_ROOT, code, 1) : 0;
  if (!item->element) return 0;
  return m_control->ExpandEx(item->element, code, recursive ? 1 : 0);
}

bool CRV_RVTLCView::IsItemChecked(CRV_RVTLCViewItem* item) {
  return Usable(item) && (m_control->GetState(item->element) & kChecked);
}

// Both bits change in one call, so afterwards exactly one of them is set. The greyed bit is
// independent and keeps its value.
void CRV_RVTLCView::SetItemChecked(CRV_RVTLCViewItem* item, bool on) {
  if (!Usable(item)) return;
  m_control->ModifyState(item->element, on ? kChecked : kUnchecked, on ? kUnchecked : kChecked);
}

// The control reports the rectangle relative to the visible area; this moves it into window
// coordinates. An element at (0, 40) in an area that starts at (10, 30) is returned at (10, 70).
bool CRV_RVTLCView::GetItemRect(CRV_RVTLCViewItem* item, RECT* rect) {
  if (!Usable(item) || !rect || !m_control->GetElementRect(item->element, rect)) return false;
  ::OffsetRect(rect, m_visibleRect.left, m_visibleRect.top);
  return true;
}

// A null item redraws the whole control, while an item without an element redraws nothing. Both
// are dropped while SetRedraw(false) is in force.
void CRV_RVTLCView::RedrawItem(CRV_RVTLCViewItem* item) {
  if (!m_control || !m_redraw) return;
  if (item && item->element) {
    m_control->RedrawElement(item->element);
  } else if (!item) {
    RedrawControl();
  }
}

void CRV_RVTLCView::SetRedraw(bool on) {
  m_redraw = on;
  // Redraws skipped while drawing was off are not remembered, so the whole visible area is
  // invalidated when it is switched on again.
  if (on && m_control) m_control->InvalidateRect(&m_visibleRect, FALSE);
}

void CRV_RVTLCView::SetItemMarked(CRV_RVTLCViewItem* item, bool on) {
  if (Usable(item)) m_control->ModifyState(item->element, on ? kMarked : 0, on ? 0 : kMarked);
}

bool CRV_RVTLCView::IsItemMarked(CRV_RVTLCViewItem* item) {
  return Usable(item) && (m_control->GetState(item->element) & kMarked);
}

void CRV_RVTLCView::SetItemGreyed(CRV_RVTLCViewItem* item, bool on) {
  if (Usable(item)) m_control->ModifyState(item->element, on ? kGreyed : 0, on ? 0 : kGreyed);
}

bool CRV_RVTLCView::IsItemGreyed(CRV_RVTLCViewItem* item) {
  return Usable(item) && (m_control->GetState(item->element) & kGreyed);
}

// Returns the raw state bits. An item without an element gives 0, which can't be told apart from
// an element with no bits set.
UINT CRV_RVTLCView::GetItemState(CRV_RVTLCViewItem* item) {
  return Usable(item) ? m_control->GetState(item->element) : 0;
}

// Covers the whole tree, including collapsed branches and elements that have no item.
int CRV_RVTLCView::GetCheckedCount() {
  if (!m_control) return 0;
  int count = 0;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = NextInTree(e)) count += (m_control->GetState(e) & kChecked) != 0;
  return count;
}

// Looks at direct children only. With one child checked, one unchecked and one carrying neither
// bit, total becomes 3, while the result is 1 for checked and also 1 for unchecked.
int CRV_RVTLCView::CountCheckedChildren(CRV_RVTLCViewItem* item, bool checked, int* total) {
  // Set before the first return, so the caller reads 0 even if the item has no element.
  if (total) *total = 0;
  if (!Usable(item)) return 0;
  int count = 0;
  for (TreeElement* c = m_control->GetChild(item->element); c; c = m_control->GetNextSibling(c)) {
    if (total) ++*total;
    count += (m_control->GetState(c) & (checked ? kChecked : kUnchecked)) != 0;
  }
  return count;
}

// ---------------------------------------------------------------- keyboard

CRV_RVTLCViewItem* CRV_RVTLCView::MoveCaretLine(bool up, bool extend, bool skipUnselectable) {
  // Moves the caret one line among the visible elements. It finds the end of the selection that
  // moves, steps from there and then either replaces the selection or grows or shrinks it by one
  // element. At the end of the list it returns null and changes nothing.
  if (!m_control) return nullptr;
  TreeElement* start = m_control->GetFirstSelected();
  // If the caret isn't the first selected element, the moving end is the bottom of the run. With
  // rows 2 to 5 selected and the caret on 5, start advances from 2 to 5.
  if (start && start != m_caret && m_control->GetSelectedCount() > 1) {
    // The far end of the selected run.
    TreeElement* next = m_control->GetNextVisible(start);
    while (next && (m_control->GetState(next) & kSelected)) {
      start = next;
      next = m_control->GetNextVisible(next);
    }
  }
  if (!start) start = m_control->GetFirstVisible();
  if (!start) return nullptr;
  auto step = [this, up](TreeElement* e) { return up ? m_control->GetPrevVisible(e) : m_control->GetNextVisible(e); };
  TreeElement* reached = step(start);
  while (reached && skipUnselectable && ItemOf(reached) && !ItemOf(reached)->IsSelectable()) reached = step(reached);
  if (!reached) return nullptr;
  // In styles 0 to 3 the element one step further is scrolled into view, so the user sees what
  // follows the caret. At the end of the list the reached element itself is used.
  TreeElement* shown = m_viewStyle <= 3 ? step(reached) : reached;
  m_control->EnsureVisible(shown ? shown : reached);
  // Skipping unselectable items rules out extending, so that mode selects a single element
  // whatever extend says.
  if (skipUnselectable || !extend) {
    SelectItem(reached, true, false);
  } else if (m_control->GetState(reached) & kSelected) {
    m_control->ModifyState(start, 0, kSelected);
  } else {
    m_control->ModifyState(reached, kSelected, 0);
  }
  // The two ModifyState branches above don't move the caret, so it is set here for all three.
  m_caret = reached;
  RedrawControl();
  return ItemOf(reached);
}

void CRV_RVTLCView::MoveCaretHomeEnd(bool end, bool extend) {
  // Jumps to the first or last visible element. With extend, everything from the fixed end of the
  // old selection to the target is selected.
  if (!m_control) return;
  TreeElement* target = m_control->GetFirstRoot();
  if (end)
    for (TreeElement* e = target; e; e = m_control->GetNextVisible(e)) target = e;
  if (!target) return;
  TreeElement* anchor = m_control->GetFirstSelected();
  // If the caret is the top of the run, the fixed end is its bottom. With rows 3 to 5 selected and
  // the caret on 3, Home with extend keeps 5 as anchor and selects 1 to 5.
  if (extend && anchor && anchor == m_caret) {
    for (TreeElement* next = m_control->GetNextVisible(anchor); next && (m_control->GetState(next) & kSelected);
         next = m_control->GetNextVisible(next))
      anchor = next;
  }
  // This clears the old selection, so the anchor has to be determined before it. The loop below
  // then selects the range again, running from the anchor to the end of the list, where the target
  // is.
  SelectItem(target, true, false);
  if (extend && anchor) {
    for (TreeElement* e = anchor; e; e = end ? m_control->GetNextVisible(e) : m_control->GetPrevVisible(e))
      m_control->ModifyState(e, kSelected, 0);
  }
  m_caret = target;
  m_control->EnsureVisible(target);
}

// ---------------------------------------------------------------- more navigation

CRV_RVTLCViewItem* CRV_RVTLCView::GetPrevItem(CRV_RVTLCViewItem* item) {
  if (!Usable(item)) return nullptr;
  // The previous element in tree order: the deepest last descendant of the
  // previous sibling, else the parent.
  TreeElement* previous = m_control->GetPrevSibling(item->element);
  // A first child follows its parent directly in tree order. For the first root the parent is
  // null, and so is the result.
  if (!previous) return ItemOf(m_control->GetParent(item->element));
  // Each pass goes down one level and then along to the last sibling there. Collapsed branches are
  // entered too, which makes this the reverse of NextInTree.
  for (TreeElement* child = m_control->GetChild(previous); child; child = m_control->GetChild(previous)) {
    previous = child;
    while (TreeElement* next = m_control->GetNextSibling(previous)) previous = next;
  }
  return ItemOf(previous);
}

// Last item as displayed, not in tree order: the descent goes on only while an element has state
// bit 0x4, the one IsExpanded tests. Children of a collapsed element are not considered.
CRV_RVTLCViewItem* CRV_RVTLCView::GetLastItem() {
  if (!m_control) return nullptr;
  TreeElement* last = nullptr;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = m_control->GetNextSibling(e)) last = e;
  while (last && (m_control->GetState(last) & 0x4) && m_control->GetChild(last)) {
    TreeElement* child = m_control->GetChild(last);
    while (TreeElement* next = m_control->GetNextSibling(child)) child = next;
    last = child;
  }
  return ItemOf(last);
}

CRV_RVTLCViewItem* CRV_RVTLCView::GetFirstVisibleItem() { return m_control ? ItemOf(m_control->GetFirstVisible()) : nullptr; }

CRV_RVTLCViewItem* CRV_RVTLCView::GetNextVisibleItem(CRV_RVTLCViewItem* item) {
  return Usable(item) ? ItemOf(m_control->GetNextVisible(item->element)) : nullptr;
}

CRV_RVTLCViewItem* CRV_RVTLCView::GetPrevVisibleItem(CRV_RVTLCViewItem* item) {
  return Usable(item) ? ItemOf(m_control->GetPrevVisible(item->element)) : nullptr;
}

// Position in the order of GetItemAt, with -1 for an item that isn't found.
int CRV_RVTLCView::GetTreeIndex(CRV_RVTLCViewItem* item) {
  if (!Usable(item)) return -1;
  int index = 0;
  for (CRV_RVTLCViewItem* walked = GetItemAt(0); walked; walked = GetNextItem(walked), ++index)
    if (walked == item) return index;
  return -1;
}

CRV_RVTLCViewItem* CRV_RVTLCView::GetFirstSelectedItem() { return m_control ? ItemOf(m_control->GetFirstSelected()) : nullptr; }

CRV_RVTLCViewItem* CRV_RVTLCView::GetNextSelectedItem(CRV_RVTLCViewItem* item) {
  return Usable(item) ? ItemOf(m_control->GetNextSelected(item->element)) : nullptr;
}

bool CRV_RVTLCView::IsRowSelected(int n) {
  CRV_RVTLCViewItem* item = GetItemAt(n);
  return item && IsItemSelected(item);
}

// Row of the caret item, or -1 without one. GetCaretItem may first move the caret to the first
// selected element.
int CRV_RVTLCView::GetSelectedIndex() {
  CRV_RVTLCViewItem* caret = GetCaretItem();
  return caret ? GetRowIndex(caret) : -1;
}

bool CRV_RVTLCView::HasChildren(CRV_RVTLCViewItem* item) {
  return Usable(item) && m_control->GetChild(item->element) != nullptr;
}

// The expanded bit counts only for an item that has children, so a leaf is reported as not
// expanded whatever its state says.
bool CRV_RVTLCView::IsExpanded(CRV_RVTLCViewItem* item) {
  return HasChildren(item) && (m_control->GetState(item->element) & 0x4);
}

void CRV_RVTLCView::ExpandAll(bool expand) {
  if (!m_control) return;
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  m_control->ExpandEx(TLC_ROOT, expand ? 2 : 1, 1);
  ::SetCursor(previous);
  // Collapsing hides every element below the roots. A caret that has a parent is therefore
  // replaced by the first selected element, while a root caret stays.
  if (m_caret && m_control->GetParent(m_caret)) m_caret = m_control->GetFirstSelected();
}

// The two bits work the other way round from the flag: making an item plain removes them, and
// undoing it sets both.
void CRV_RVTLCView::SetItemPlain(CRV_RVTLCViewItem* item, bool on) {
  if (Usable(item)) m_control->ModifyState(item->element, on ? 0 : 0x201, on ? 0x201 : 0);
}

// Deletes the selected elements with their sub-trees and then selects a neighbour, so the list
// isn't left without a selection unless it is empty.
void CRV_RVTLCView::DeleteSelectedItems() {
  if (!m_control) return;
  m_caret = nullptr;
  TreeElement* follower = nullptr;
  // Only the top-most selected elements are deleted: a selected descendant
  // goes with its ancestor's sub-tree and must not be visited afterwards.
  std::vector<TreeElement*> selected;
  // The selection is copied first, because GetNextSelected could not continue from an element that
  // has been deleted.
  for (TreeElement* e = m_control->GetFirstSelected(); e; e = m_control->GetNextSelected(e)) selected.push_back(e);
  auto insideOther = [&](TreeElement* e) {
    for (TreeElement* p = m_control->GetParent(e); p; p = m_control->GetParent(p))
      if (m_control->GetState(p) & kSelected) return true;
    return false;
  };
  // All ancestors are checked before the first deletion, while every parent link can still be
  // followed.
  std::vector<TreeElement*> roots;
  for (TreeElement* e : selected)
    if (!insideOther(e)) roots.push_back(e);
  for (TreeElement* e : roots) {
    // The element after the whole sub-tree in tree order.
    TreeElement* next = nullptr;
    // Climbs until some ancestor has a next sibling. It must run before the deletion, since it
    // starts from the element that is about to go.
    for (TreeElement* p = e; p && !next; p = m_control->GetParent(p)) next = m_control->GetNextSibling(p);
    if (CRV_RVTLCViewItem* item = ItemOf(e)) {
      DeleteItem(item);
    } else {
      m_control->DeleteElement(e);
    }
    follower = next;
    // A follower that was deleted itself is forgotten.
    if (follower && !ItemOf(follower)) follower = nullptr;
  }
  // With rows A, B, C, D and the middle two selected, D is selected afterwards. If the last row
  // was among the deleted ones there is no follower, and the first root is taken.
  if (follower) {
    SelectItem(follower, true, false);
    m_control->EnsureVisible(follower);
  } else if (TreeElement* first = m_control->GetFirstRoot()) {
    SelectItem(first, true, false);
    m_control->EnsureVisible(first);
  }
  RedrawItem(nullptr);
}

// ---------------------------------------------------------------- pages

CRV_RVTLCViewItem* CRV_RVTLCView::MoveCaretPage(bool up, bool extend, bool skipUnselectable) {
  if (!m_control) return nullptr;
  // Paging by tiles applies to view styles 4 to 6 and needs a caret to start from. In any other
  // case the call moves a single line.
  if (m_viewStyle < 4 || m_viewStyle > 6 || !m_caret) return MoveCaretLine(up, extend, skipUnselectable);
  SIZE tile{0, 0};
  m_control->GetTileSize(&tile);
  const SIZE cell = TileCell();
  const int visibleHeight = m_visibleRect.bottom - m_visibleRect.top;
  const int visibleWidth = m_visibleRect.right - m_visibleRect.left;
  // Number of elements to step over: rows that fit the height in style 5, columns that fit the
  // width in styles 4 and 6. A height of 200 with tiles of 48 gives 4. A size of zero gives 1, so
  // nothing is divided by zero.
  const int n = m_viewStyle == 5 ? (tile.cy > 0 ? visibleHeight / tile.cy : 1) : (cell.cx > 0 ? visibleWidth / cell.cx : 1);
  auto step = [this, up](TreeElement* e) { return up ? m_control->GetPrevVisible(e) : m_control->GetNextVisible(e); };
  TreeElement* target = m_caret;
  // At least one step is made, even when a tile is larger than the view. Running off the list ends
  // the call without any change.
  for (int i = 0; i < std::max(1, n) && target; ++i) target = step(target);
  if (!target) return nullptr;
  if (skipUnselectable) {
    if (ItemOf(target) && !ItemOf(target)->IsSelectable()) return nullptr;
    extend = false;
  }
  if (!extend) {
    SelectItem(target, true, false);
  } else {
    TreeElement* first = m_control->GetFirstSelected();
    TreeElement* anchor = first;
    bool down = !up;
    // The caret at the top of the run means the bottom is the fixed end, so the anchor moves down
    // to the last element of the run.
    if (first && first == m_caret) {
      for (TreeElement* next = m_control->GetNextVisible(first); next && (m_control->GetState(next) & kSelected);
           next = m_control->GetNextVisible(next))
        anchor = next;
      bool targetSelectedAfterFirst = false;
      for (TreeElement* e = m_control->GetNextSelected(first); e; e = m_control->GetNextSelected(e))
        targetSelectedAfterFirst |= e == target;
      // The target inside the run means that the run shrinks. With rows 3 to 8 selected, the caret
      // on 3 and the target on 5, the anchor is 8 and the walk must go up, leaving 5 to 8
      // selected.
      if (targetSelectedAfterFirst) down = !down;
    } else if (first) {
      // Downwards when the target lies below the anchor in display order.
      bool below = false;
      for (TreeElement* e = m_control->GetNextVisible(first); e; e = m_control->GetNextVisible(e))
        if (e == target) {
          below = true;
          break;
        }
      down = below ? true : !up;
    }
    // Drops the old selection and selects the target. The loop then adds the elements from the
    // anchor up to the target, which it needn't touch again.
    SelectItem(target, true, false);
    for (TreeElement* e = anchor; e && e != target; e = down ? m_control->GetNextVisible(e) : m_control->GetPrevVisible(e))
      m_control->ModifyState(e, kSelected, 0);
  }
  m_control->EnsureVisible(target);
  m_caret = target;
  RedrawControl();
  return ItemOf(target);
}

void CRV_RVTLCView::MoveCaretByPage(bool down) {
  if (!m_control) return;
  // An unselected caret takes precedence, as SelectItem(nullptr, true, ...) leaves it; otherwise
  // the page starts at the first selected element.
  TreeElement* start = (m_caret && !(m_control->GetState(m_caret) & kSelected)) ? m_caret : m_control->GetFirstSelected();
  if (!start) return;
  RECT startRect{};
  m_control->GetElementRect(start, &startRect);
  const int height = m_listRect.bottom - m_listRect.top;
  // The wanted position is one list height from the start. With the start at top 40 and a height
  // of 300, the line is at 340 going down and at -260 going up.
  const int line = down ? startRect.top + height : startRect.top - height;
  const bool tiles = m_viewStyle >= 4 && m_viewStyle <= 6;
  TreeElement* taken = start;
  TreeElement* previous = start;
  for (TreeElement* e = down ? m_control->GetNextVisible(start) : m_control->GetPrevVisible(start); e;
       e = down ? m_control->GetNextVisible(e) : m_control->GetPrevVisible(e)) {
    RECT r{};
    m_control->GetElementRect(e, &r);
    // In the tile styles only elements in the same column count, recognised by an equal left edge.
    if (tiles && r.left != startRect.left) continue;
    const bool reached = down ? r.top >= line : r.top <= line;
    if (reached) {
      // Tiles take the first element at or past the line, other styles the last one before it.
      // Clearing previous marks the search as finished, so the fallback below the loop is skipped.
      taken = tiles ? e : previous;
      previous = nullptr;
      break;
    }
    previous = e;
  }
  if (previous) taken = previous;  // the list ended first
  m_control->EnsureVisible(taken);
  SelectItem(taken, true, false);
  m_caret = taken;
}

int CRV_RVTLCView::ScrollPageVertical(bool down) { return ScrollPage(down, true); }

int CRV_RVTLCView::ScrollPageHorizontal(bool right) { return ScrollPage(right, false); }

int CRV_RVTLCView::ScrollPage(bool forward, bool vertical) {
  // The tile flow decides the direction that can scroll: 1 and 8 vertically, 2 and 4 horizontally.
  // A call for the other direction does nothing. The flow is returned either way, or 0 without a
  // control.
  if (!m_control) return 0;
  const int flow = m_control->GetTileFlow();
  if (vertical ? (flow != 1 && flow != 8) : (flow != 2 && flow != 4)) return flow;
  TreeElement* first = m_control->GetFirstVisible();
  if (!first) return flow;
  // Backwards moves by one element, not by a whole page.
  if (!forward) {
    if (TreeElement* previous = m_control->GetPrevVisible(first)) m_control->EnsureVisible(previous);
    return flow;
  }
  // Sum the sizes of the visible elements until the view is used up and
  // bring the one after them into view.
  const int visible = vertical ? m_visibleRect.bottom - m_visibleRect.top : m_visibleRect.right - m_visibleRect.left;
  int used = 0;
  TreeElement* e = first;
  for (; e; e = m_control->GetNextVisible(e)) {
    RECT r{};
    m_control->GetElementRect(e, &r);
    used += vertical ? r.bottom - r.top : r.right - r.left;
    // With 100 pixels visible and elements 40 high, the sum reaches 120 at the third element, so
    // the fourth is brought into view. If the list ends first, e is null and nothing scrolls.
    if (used >= visible) break;
  }
  if (e) {
    TreeElement* further = m_control->GetNextVisible(e);
    m_control->EnsureVisible(further ? further : e);
  }
  return flow;
}

// ---------------------------------------------------------------- geometry

CRV_RVTLCViewItem* CRV_RVTLCView::HitTest(int x, int y) {
  if (!m_window || !m_window->GetSafeHwnd()) return nullptr;
  return ItemOf(m_window->HitTest(x, y));
}

// Rebuilds the place of the check box from the row, the indentation and the set stored by
// SetCheckBoxIcons, then tests the point, which is given in window coordinates.
bool CRV_RVTLCView::HitTestCheckBox(CRV_RVTLCViewItem* item, int x, int y) {
  if (!Usable(item) || m_checkBoxMode == 0) return false;
  RECT row{};
  if (!m_control->GetElementRect(item->element, &row)) return false;
  // Element rectangles are relative to the visible area, so the point is moved there instead of
  // moving the row.
  const POINT p{x - m_visibleRect.left, y - m_visibleRect.top};
  const size_t style = m_viewStyle >= 0 && m_viewStyle < 9 ? static_cast<size_t>(m_viewStyle) : 0;
  const CheckBoxSet& set = m_checkBoxSets[style];
  int left = row.left;
  int depth = 0;
  // Depth is the number of ancestors. At depth 2 with an indent of 20, the left edge moves by 40
  // in the indented styles, and by another 20 if the control's style has bit 0x8.
  for (TreeElement* e = m_control->GetParent(item->element); e; e = m_control->GetParent(e)) ++depth;
  if (m_viewStyle <= 3 || m_viewStyle == 7) left += depth * m_indent;
  if (m_control->GetStyle() & 0x8) left += m_indent;
  const int middle = (row.top + row.bottom) / 2;
  POINT anchor{left, row.top};
  // These codes must match the ones in SetCheckBoxIcons, which has already shifted the box by the
  // icon's size. A 16 x 16 icon with alignment 4 and offset (-2, 0) is stored as -18, -8, -2, 8;
  // on a row ending at 200 with its middle at 30, it covers 182 to 198 and 22 to 38.
  switch (set.alignment) {
    case 1: anchor = POINT{left, middle}; break;
    case 2: anchor = POINT{left, row.bottom}; break;
    case 3: anchor = POINT{row.right, row.top}; break;
    case 4: anchor = POINT{row.right, middle}; break;
    case 5: anchor = POINT{row.right, row.bottom}; break;
    case 6: anchor = POINT{(left + row.right) / 2, middle}; break;
    default: break;
  }
  RECT box = set.place;
  ::OffsetRect(&box, anchor.x, anchor.y);
  return ::PtInRect(&box, p) != FALSE;
}

bool CRV_RVTLCView::GetContentRect(RECT* rect) {
  if (!rect) return false;
  *rect = m_visibleRect;
  RECT taken{};
  // The right and bottom fields of this part are used as widths to subtract, not as coordinates.
  if (m_control && m_control->GetPartRect(TLCP_AUTOSIZED, &taken)) {
    rect->right -= taken.right;
    rect->bottom -= taken.bottom;
  }
  return true;
}

bool CRV_RVTLCView::GetWindowRect(RECT* rect) {
  if (!rect || !m_window || !m_window->GetSafeHwnd()) return false;
  // The qualified call picks CWnd's own method, whatever the window's class declares under the
  // same name.
  m_window->CWnd::GetWindowRect(rect);
  return true;
}

bool CRV_RVTLCView::GetHeaderWindowRect(RECT* rect) {
  CHeaderCtrl* header = m_control ? m_control->GetHeader() : nullptr;
  if (!rect || !header) return false;
  header->GetWindowRect(rect);
  return true;
}

void CRV_RVTLCView::ClientToScreen(POINT* point) {
  if (point && m_window && m_window->GetSafeHwnd()) m_window->ClientToScreen(point);
}

void CRV_RVTLCView::ClientToScreen(RECT* rect) {
  if (rect && m_window && m_window->GetSafeHwnd()) m_window->ClientToScreen(rect);
}

void CRV_RVTLCView::ScreenToClient(POINT* point) {
  if (point && m_window && m_window->GetSafeHwnd()) m_window->ScreenToClient(point);
}

void CRV_RVTLCView::ScreenToClient(RECT* rect) {
  if (rect && m_window && m_window->GetSafeHwnd()) m_window->ScreenToClient(rect);
}

// Measures the item's text in a memory device context with the item font, or with the context's
// default font if none is set. The item must not be null.
SIZE CRV_RVTLCView::ItemTextExtent(CRV_RVTLCViewItem* item) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = m_itemFont ? ::SelectObject(dc, m_itemFont) : nullptr;
  SIZE extent{0, 0};
  const CString text = item->GetText();
  ::GetTextExtentPoint32(dc, text, text.GetLength(), &extent);
  // The font must be selected out again before the context is deleted; SetFont later destroys it,
  // and a font still selected into a context can't be deleted properly.
  if (old) ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return extent;
}

// Fills in the size the control asked for. With a 16 x 16 icon, depth 2, an indent of 20 and text
// 50 wide, the width is 16 + 3 + 40 + 50 = 109 and the height 17.
HRESULT CRV_RVTLCView::MeasureItem(tagsTLCNMeasure* record) {
  if (!record || !m_control) return E_POINTER;
  CRV_RVTLCViewItem* item = ItemOf(record->element);
  if (!item) return E_FAIL;
  const SIZE icon = item->GetIconSize();
  record->height = icon.cy + 1;
  int width = icon.cx + 3;
  for (TreeElement* p = m_control->GetParent(record->element); p; p = m_control->GetParent(p)) width += m_indent;
  const SIZE extent = ItemTextExtent(item);
  record->width = width + extent.cx;
  return 0;
}

CRV_LabelDlg* CRV_RVTLCView::EditItemLabel(CRV_RVTLCViewItem* item) {
  if (!Usable(item) || !m_window || !m_window->GetSafeHwnd()) return nullptr;
  // Clears the selection and the caret before the label is edited. Scrolling and painting come
  // next, because GetItemRect reports where the item is at the moment of the call.
  SelectItem(nullptr, false, false);
  m_control->EnsureVisible(item->element);
  m_window->UpdateWindow();
  RECT rect{};
  if (!GetItemRect(item, &rect)) return nullptr;
  // Style 4 keeps the item's full width and bottom and only starts at the text. The other styles
  // get a one-line box: text starting at 30 and 50 wide gives 30 to 85, with a height of 20.
  if (m_viewStyle == 4) rect.top = item->textRect.top;
  if (m_viewStyle != 4) {
    const SIZE extent = ItemTextExtent(item);
    // Style 6 starts at the text's top as well; the one-line height of the
    // other styles serves there too.
    const int top = m_viewStyle == 6 ? item->textRect.top : rect.top;
    rect = RECT{item->textRect.left, top, item->textRect.left + extent.cx + 5, top + 20};
  }
  return m_window->EditLabel(item->element, item->GetText(), &rect);
}
