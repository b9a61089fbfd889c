// Item operations of the tree-list view: every item maps to one control
// element through the item's element field and the view's table.

#include <cstring>
#include <vector>

#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"

namespace {

constexpr UINT kSelected = 0x2, kChecked = 0x20, kUnchecked = 0x40, kGreyed = 0x80, kMarked = 0x100;

}  // namespace

bool CRV_RVTLCView::Usable(const CRV_RVTLCViewItem* item) const { return m_control && item && item->element; }

CRV_RVTLCViewItem* CRV_RVTLCView::ItemOf(TreeElement* element) const {
  const auto found = m_items.find(element);
  return found == m_items.end() ? nullptr : found->second;
}

TreeElement* CRV_RVTLCView::NextInTree(TreeElement* element) {
  if (TreeElement* child = m_control->GetChild(element)) return child;
  for (TreeElement* e = element; e; e = m_control->GetParent(e))
    if (TreeElement* next = m_control->GetNextSibling(e)) return next;
  return nullptr;
}

// ---------------------------------------------------------------- insertion

TreeElement* CRV_RVTLCView::InsertElementFor(const char* text, CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent,
                                             TreeElement* after) {
  if (!m_control || !item) return nullptr;
  TreeElement* owner = parent && parent->element ? parent->element : TLC_ROOT;
  TreeElement* element = m_control->InsertText(text ? text : "", 0, owner, after);
  if (!element) return nullptr;
  item->element = element;
  m_items[element] = item;
  return element;
}

bool CRV_RVTLCView::AddItem(CRV_RVTLCViewItem* item) {
  if (!m_control || !item) return false;
  const bool made = InsertElementFor(item->text.c_str(), item, nullptr, TLC_LAST) != nullptr;
  RedrawItem(nullptr);
  return made;
}

bool CRV_RVTLCView::InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, CRV_RVTLCViewItem* before) {
  if (!m_control || !item) return false;
  TreeElement* owner = parent && parent->element ? parent->element : TLC_ROOT;
  TreeElement* after = TLC_LAST;
  if (before) {
    TreeElement* previous = before->element ? m_control->GetPrevSibling(before->element) : nullptr;
    after = previous ? previous : TLC_FIRST;
  }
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
  if (!m_control || !item) return false;
  TreeElement* after = TLC_FIRST;
  if (position > 0) {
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
    for (size_t i = 0; i < gone.size(); ++i)
      for (TreeElement* c = m_control->GetChild(gone[i]); c; c = m_control->GetNextSibling(c)) gone.push_back(c);
    m_control->DeleteElement(item->element);
    for (TreeElement* e : gone) {
      if (CRV_RVTLCViewItem* owned = ItemOf(e)) owned->element = nullptr;
      m_items.erase(e);
      if (m_caret == e) m_caret = nullptr;
    }
  }
  if (!quiet) RedrawItem(nullptr);
}

void CRV_RVTLCView::DeleteChildren(CRV_RVTLCViewItem* item) {
  if (!Usable(item)) return;
  bool any = false;
  while (TreeElement* child = m_control->GetChild(item->element)) {
    CRV_RVTLCViewItem* childItem = ItemOf(child);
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

void CRV_RVTLCView::DeleteItem(CRV_RVTLCViewItem* item) {
  if (!Usable(item)) return;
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
  std::vector<CRV_RVTLCViewItem*> items;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = NextInTree(e))
    if (CRV_RVTLCViewItem* item = ItemOf(e)) items.push_back(item);
  m_items.clear();
  for (CRV_RVTLCViewItem* item : items) {
    item->element = nullptr;
    delete item;
  }
  m_control->DeleteAllElements();
  RedrawControl();
}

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
  if (!item) return ItemOf(m_control->GetFirstRoot());
  return item->element ? ItemOf(m_control->GetChild(item->element)) : nullptr;
}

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

CRV_RVTLCViewItem* CRV_RVTLCView::GetItemAt(int n) {
  if (!m_control || n < 0) return nullptr;
  TreeElement* e = m_control->GetFirstRoot();
  for (int i = 0; i < n && e; ++i) e = NextInTree(e);
  return ItemOf(e);
}

int CRV_RVTLCView::GetRowIndex(CRV_RVTLCViewItem* item) {
  if (!Usable(item)) return 0;
  int index = 0;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = NextInTree(e), ++index)
    if (e == item->element) return index;
  return 0;
}

CRV_RVTLCViewItem* CRV_RVTLCView::FindItemByText(const char* text, CRV_RVTLCViewItem* parent, bool recursive) {
  if (!m_control || !text) return nullptr;
  TreeElement* first = parent ? (parent->element ? m_control->GetChild(parent->element) : nullptr)
                              : m_control->GetFirstRoot();
  for (TreeElement* e = first; e; e = m_control->GetNextSibling(e)) {
    CRV_RVTLCViewItem* item = ItemOf(e);
    if (item && item->text == text) return item;
    if (recursive && item && m_control->GetChild(e))
      if (CRV_RVTLCViewItem* found = FindItemByText(text, item, true)) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- selection and state

int CRV_RVTLCView::SelectItem(TreeElement* element, bool select, bool extend) {
  if (!m_control) return 0;
  auto exclusive = [this](TreeElement* only) {
    for (TreeElement* e = m_control->GetFirstRoot(); e; e = NextInTree(e))
      if (m_control->GetState(e) & kSelected) m_control->ModifyState(e, 0, kSelected);
    if (only) m_control->ModifyState(only, kSelected, 0);
  };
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
    exclusive(element);
    if (!select) m_control->ModifyState(element, 0, kSelected);
  }
  if (!(m_control->GetState(element) & kSelected) && m_caret == element) {
    m_caret = m_control->GetFirstSelected();
    return 0;
  }
  m_caret = element;
  return 0;
}

void CRV_RVTLCView::SelectAll(bool select) {
  if (!m_control) return;
  const bool descend = (m_control->GetStyle() & 0x4) != 0;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = descend ? NextInTree(e) : m_control->GetNextSibling(e))
    m_control->ModifyState(e, select ? kSelected : 0, select ? 0 : kSelected);
  if (select) m_caret = m_control->GetFirstRoot();
}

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
  const int code = expand ? 2 : 1;
  if (!item) return recursive ? m_control->ExpandEx(TLC_ROOT, code, 1) : 0;
  if (!item->element) return 0;
  return m_control->ExpandEx(item->element, code, recursive ? 1 : 0);
}

bool CRV_RVTLCView::IsItemChecked(CRV_RVTLCViewItem* item) {
  return Usable(item) && (m_control->GetState(item->element) & kChecked);
}

void CRV_RVTLCView::SetItemChecked(CRV_RVTLCViewItem* item, bool on) {
  if (!Usable(item)) return;
  m_control->ModifyState(item->element, on ? kChecked : kUnchecked, on ? kUnchecked : kChecked);
}

bool CRV_RVTLCView::GetItemRect(CRV_RVTLCViewItem* item, RECT* rect) {
  if (!Usable(item) || !rect || !m_control->GetElementRect(item->element, rect)) return false;
  ::OffsetRect(rect, m_visibleRect.left, m_visibleRect.top);
  return true;
}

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

UINT CRV_RVTLCView::GetItemState(CRV_RVTLCViewItem* item) {
  return Usable(item) ? m_control->GetState(item->element) : 0;
}

int CRV_RVTLCView::GetCheckedCount() {
  if (!m_control) return 0;
  int count = 0;
  for (TreeElement* e = m_control->GetFirstRoot(); e; e = NextInTree(e)) count += (m_control->GetState(e) & kChecked) != 0;
  return count;
}

int CRV_RVTLCView::CountCheckedChildren(CRV_RVTLCViewItem* item, bool checked, int* total) {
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
  if (!m_control) return nullptr;
  TreeElement* start = m_control->GetFirstSelected();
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
  TreeElement* shown = m_viewStyle <= 3 ? step(reached) : reached;
  m_control->EnsureVisible(shown ? shown : reached);
  if (skipUnselectable || !extend) {
    SelectItem(reached, true, false);
  } else if (m_control->GetState(reached) & kSelected) {
    m_control->ModifyState(start, 0, kSelected);
  } else {
    m_control->ModifyState(reached, kSelected, 0);
  }
  m_caret = reached;
  RedrawControl();
  return ItemOf(reached);
}

void CRV_RVTLCView::MoveCaretHomeEnd(bool end, bool extend) {
  if (!m_control) return;
  TreeElement* target = m_control->GetFirstRoot();
  if (end)
    for (TreeElement* e = target; e; e = m_control->GetNextVisible(e)) target = e;
  if (!target) return;
  TreeElement* anchor = m_control->GetFirstSelected();
  if (extend && anchor && anchor == m_caret) {
    for (TreeElement* next = m_control->GetNextVisible(anchor); next && (m_control->GetState(next) & kSelected);
         next = m_control->GetNextVisible(next))
      anchor = next;
  }
  SelectItem(target, true, false);
  if (extend && anchor) {
    for (TreeElement* e = anchor; e; e = end ? m_control->GetNextVisible(e) : m_control->GetPrevVisible(e))
      m_control->ModifyState(e, kSelected, 0);
  }
  m_caret = target;
  m_control->EnsureVisible(target);
}
